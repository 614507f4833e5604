import { describe, expect, it } from "vitest";
import { error, issuesAfter, validateTiny, tinyProject, warn, type Doc, type TinyProject } from "./fixtures/tinyProject";

type Case = [string, (tiny: TinyProject) => void, ReturnType<typeof error>[]];

const W = "シーン「ろくろ」／ウィンドウ「ろくろ」";

function addCommonWindow(tiny: TinyProject, window: Doc): void {
  tiny.project.ui.windows.push({ id: "win_menu", title: "メニュー", rect: { x: 0, y: 0, w: 1, h: 0.1 }, canvas: { w: 100, h: 10 }, layers: [], ...window });
}

describe("groups", () => {
  it("reports empty groups and members of groups the window or view lacks, each in its own list", () => {
    expect(
      issuesAfter(({ window }) => {
        window.groups = [
          { id: "g_tools", name: "道具", x: 0, y: 0, visibleWhen: { op: "flag", id: "x", value: true } },
          { id: "g_used", name: "使用中", x: 0, y: 0 },
        ];
        window.layers.push({ name: "tool", variants: ["wheel/bg"], x: 0, y: 0, group: "g_used" });
        window.buttons = [{ id: "btn_a", label: "ボタンA", rect: { x: 0, y: 0, w: 1, h: 1 }, group: "g_view", action: { type: "handReset" } }];
        // The view's layer names a group of the window, which is not its own.
        window.views = [{ id: "v_top", title: "上", layers: [{ name: "top", variants: ["wheel/bg"], x: 0, y: 0, group: "g_used" }] }];
      }),
    ).toEqual([
      error(`${W}／道具`, "条件が参照するフラグ「x」が存在しません"),
      warn(`${W}／道具`, "グループが空です。レイヤーやボタンを入れると並びます"),
      error(`${W}／ボタンA`, "グループ「g_view」がこのウィンドウにありません"),
      error(`${W}／top`, "グループ「g_used」がこのウィンドウにありません"),
    ]);
  });
});

describe("common windows", () => {
  const C = "共通ウィンドウ「メニュー」";
  it.each<Case>([
    [
      "the window's condition",
      (tiny) => addCommonWindow(tiny, { visibleWhen: { op: "gauge", id: "heat", cmp: ">", value: 0 } }),
      [error(C, "条件が参照するゲージ「heat」が存在しません")],
    ],
    [
      "layers: condition, bound state and pictures",
      (tiny) =>
        addCommonWindow(tiny, {
          layers: [
            {
              name: "icon",
              boundTo: "mood",
              visibleWhen: { op: "state", id: "mood", cmp: ">", value: 0 },
              variants: ["logo", "common/frame", { id: "wheel/bg", x: 2 }, null, "missing/pic"],
              x: 0,
              y: 0,
            },
          ],
        }),
      [
        error(`${C}／icon`, "条件が参照するステート「mood」が存在しません"),
        error(`${C}／icon`, "追従先のステート「mood」が存在しません"),
        error(`${C}／icon`, "素材「wheel/bg」はグループ「wheel」です。共通ウィンドウには、assets 直下か common フォルダの素材を使えます"),
        error(`${C}／icon`, "素材「missing/pic」が見つかりません"),
      ],
    ],
    [
      "buttons: conditions, UI actions and scene actions",
      (tiny) =>
        addCommonWindow(tiny, {
          buttons: [
            {
              id: "btn_cfg",
              label: "設定",
              rect: { x: 0, y: 0, w: 1, h: 1 },
              enabledWhen: { op: "setting", id: "muteAll", cmp: "==", value: 0 },
              action: { type: "ui", action: { type: "openDialog", id: "dlg_config" } },
            },
            { id: "btn_go", label: "行く", rect: { x: 0, y: 0, w: 1, h: 1 }, action: { type: "action", id: "act_touch" } },
          ],
        }),
      [
        error(`${C}／btn_cfg`, "条件が参照する設定「muteAll」が存在しません"),
        error(`${C}／btn_cfg`, "ダイアログ「dlg_config」が存在しません"),
        error(`${C}／btn_go`, "共通ウィンドウのボタンからは、シーンのアクションを呼べません。動作を「共通UIの操作」にしてください"),
      ],
    ],
    [
      "a hotspot",
      (tiny) => addCommonWindow(tiny, { hotspots: [{ id: "hs_any", label: "どこか", shape: { type: "circle", cx: 0, cy: 0, r: 1 }, bindings: [] }] }),
      [error(`${C}／hs_any`, "共通ウィンドウには当たり判定を置けません。割り当てるアクションがシーンごとのためです")],
    ],
    [
      "sliders: only those that move a param need one",
      (tiny) =>
        addCommonWindow(tiny, {
          sliders: [
            { id: "sl_wind", rect: { x: 0, y: 0, w: 1, h: 1 }, min: 0, max: 1, initial: 0, param: "wind" },
            { id: "sl_speed", rect: { x: 0, y: 0, w: 1, h: 1 }, min: 0, max: 1, initial: 0, param: "speed" },
            { id: "sl_vol", rect: { x: 0, y: 0, w: 1, h: 1 }, min: 0, max: 1, initial: 0, volume: "se" },
            { id: "sl_auto", rect: { x: 0, y: 0, w: 1, h: 1 }, min: 0, max: 1, initial: 0, auto: true },
            { id: "sl_light", rect: { x: 0, y: 0, w: 1, h: 1 }, min: 0, max: 1, initial: 0, brightness: true },
            { id: "sl_tint", rect: { x: 0, y: 0, w: 1, h: 1 }, min: 0, max: 1, initial: 0, tint: true },
          ],
        }),
      [error(`${C}／sl_wind`, "実行時パラメータ「wind」が存在しません")],
    ],
  ])("%s", (_, change, expected) => {
    expect(issuesAfter(change)).toEqual(expected);
  });

  it("places common-window issues with the empty scene id", () => {
    const tiny = tinyProject();
    addCommonWindow(tiny, { views: [{ id: "v", title: "v", layers: [{ name: "x", variants: ["kiln/bg"], x: 0, y: 0 }] }] });
    expect(validateTiny(tiny).map((issue) => issue.site)).toEqual([
      { at: "layer", sceneId: "", windowId: "win_menu", index: 0, viewIndex: 0 },
    ]);
  });
});

describe("scene windows", () => {
  it.each<Case>([
    [
      "layers: empty texts, nothing to draw, bound states and stage counts",
      ({ window }) => {
        window.layers = [
          { name: "caption", text: { value: "  " }, variants: [], x: 0, y: 0 },
          { name: "counter", text: { value: "", state: "potStage" }, variants: [], x: 0, y: 0 },
          { name: "empty", variants: [], x: 0, y: 0 },
          { name: "lost", boundTo: "mood", variants: ["wheel/bg"], x: 0, y: 0 },
          { name: "clay", boundTo: "potStage", variants: ["wheel/clay_0", "wheel/clay_1", null], x: 0, y: 0 },
          { name: "free", boundTo: "speedless", variants: ["wheel/bg"], x: 0, y: 0, visibleWhen: { op: "always" } },
        ];
      },
      [
        warn(`${W}／caption`, "文字レイヤーの内容が空です"),
        warn(`${W}／empty`, "素材も文字も無いので、このレイヤーは何も描きません"),
        error(`${W}／lost`, "追従先のステート「mood」が存在しません"),
        warn(`${W}／clay`, "段階数（2）とバリアント数（3）が一致していません"),
        error(`${W}／free`, "追従先のステート「speedless」が存在しません"),
      ],
    ],
    [
      "layers: pictures missing or from a group the scene does not load",
      ({ window }) => (window.layers[0].variants = ["wheel/bg", "kiln/bg", "logo", "common/frame", "wheel/none"]),
      [
        error(`${W}／bg`, "素材「kiln/bg」はグループ「kiln」ですが、このシーンは読み込みません"),
        error(`${W}／bg`, "素材「wheel/none」が見つかりません"),
      ],
    ],
    [
      "buttons: conditions, actions, auto actions and view changes",
      ({ window, scene }) => {
        scene.windows.push({ id: "w_side", title: "横", rect: { x: 0, y: 0, w: 1, h: 1 }, canvas: { w: 1, h: 1 }, layers: [], views: [{ id: "a", layers: [] }, { id: "b", layers: [] }] });
        const rect = { x: 0, y: 0, w: 1, h: 1 };
        window.buttons = [
          { id: "btn_a", label: "a", rect, visibleWhen: { op: "flag", id: "x", value: true }, action: { type: "action", id: "act_none" } },
          { id: "btn_auto", label: "b", rect, action: { type: "toggleAuto", action: "act_gone" } },
          { id: "btn_set", label: "c", rect, action: { type: "setAuto", on: true, action: "act_touch" } },
          { id: "btn_view", label: "d", rect, action: { type: "viewChange" } },
          { id: "btn_side", label: "e", rect, action: { type: "viewChange", window: "w_side" } },
          { id: "btn_far", label: "f", rect, action: { type: "viewChange", window: "w_kiln" } },
          { id: "btn_ui", label: "g", rect, action: { type: "ui", action: { type: "openDialog", id: "dlg_none" } } },
        ];
      },
      [
        error(`${W}／btn_a`, "条件が参照するフラグ「x」が存在しません"),
        error(`${W}／btn_a`, "アクション「act_none」が存在しません"),
        error(`${W}／btn_auto`, "オートで繰り返すアクション「act_gone」が存在しません"),
        warn(`${W}／btn_view`, "ウィンドウ「w_main」の画角が2つ未満なので、切り替わりません"),
        error(`${W}／btn_far`, "ウィンドウ「w_kiln」がこのシーンにありません"),
      ],
    ],
    [
      "hotspots: conditions, contradictions, bindings and distances",
      ({ window }) => {
        const shape = { type: "rect", x: 0, y: 0, w: 1, h: 1 };
        window.hotspots = [
          {
            id: "hs_heat",
            label: "火",
            shape,
            enabledWhen: { op: "and", of: [{ op: "gauge", id: "water", cmp: ">=", value: 95 }, { op: "gauge", id: "water", cmp: "<", value: 90 }] },
            bindings: [{ input: "tap", action: "act_touch" }],
          },
          { id: "hs_none", label: "無", shape, bindings: [] },
          {
            id: "hs_moves",
            label: "動き",
            shape,
            bindings: [
              { input: "drag", dir: "up", distance: 0, action: "act_touch" },
              { input: "stroke", axis: "x", action: "act_missing" },
              { input: "hold", ms: 0, action: "act_touch" },
            ],
          },
        ];
      },
      [
        warn(`${W}／hs_heat`, "ゲージ「water」の条件が矛盾しています（95 〜 89.999999999）"),
        warn(`${W}／hs_none`, "入力が1つも割り当てられていません"),
        error(`${W}／hs_moves`, "drag の距離が 0 以下です"),
        error(`${W}／hs_moves`, "アクション「act_missing」が存在しません"),
        error(`${W}／hs_moves`, "stroke の距離が 0 以下です"),
      ],
    ],
    [
      "sliders: params and ranges",
      ({ window }) => {
        const rect = { x: 0, y: 0, w: 1, h: 1 };
        window.sliders = [
          { id: "sl_wind", rect, min: 0, max: 1, initial: 0, param: "wind", visibleWhen: { op: "flag", id: "x", value: true } },
          { id: "sl_flat", rect, min: 1, max: 1, initial: 1, volume: "amb" },
          { id: "sl_back", rect, min: 2, max: 0, initial: 1, param: "speed" },
          { id: "sl_auto", rect, min: 1, max: 0, initial: 1, auto: true },
        ];
      },
      [
        error(`${W}／sl_wind`, "条件が参照するフラグ「x」が存在しません"),
        error(`${W}／sl_wind`, "パラメータ「wind」が project.json で宣言されていません"),
        error(`${W}／sl_flat`, "min と max が同じ値です（範囲がありません）"),
        error(`${W}／sl_back`, "min（2）が max（0）より大きいです"),
      ],
    ],
  ])("%s", (_, change, expected) => {
    expect(issuesAfter(change)).toEqual(expected);
  });

  it("walks the window, its own parts, each view and then the sliders, with view sites", () => {
    const tiny = tinyProject();
    const { window } = tiny;
    window.visibleWhen = { op: "flag", id: "a", value: true };
    window.sliders = [{ id: "sl", rect: { x: 0, y: 0, w: 1, h: 1 }, min: 0, max: 0, initial: 0, brightness: true }];
    window.views = [
      { id: "v1", title: "前", layers: [] },
      { id: "v2", title: "上", layers: [{ name: "top", variants: [], x: 0, y: 0 }], hotspots: [{ id: "hs_v", label: "v", shape: {}, bindings: [] }] },
    ];
    window.layers[0].visibleWhen = { op: "flag", id: "b", value: true };
    expect(validateTiny(tiny).map(({ where, site }) => [where, site])).toEqual([
      [W, { at: "window", id: "w_main", sceneId: "wheel", windowId: "w_main", index: 0 }],
      [`${W}／bg`, { at: "layer", sceneId: "wheel", windowId: "w_main", index: 0 }],
      [`${W}／top`, { at: "layer", sceneId: "wheel", windowId: "w_main", index: 0, viewIndex: 1 }],
      [`${W}／hs_v`, { at: "hotspot", id: "hs_v", sceneId: "wheel", windowId: "w_main", index: 0, viewIndex: 1 }],
      [`${W}／sl`, { at: "slider", id: "sl", sceneId: "wheel", windowId: "w_main", index: 0 }],
    ]);
  });
});
