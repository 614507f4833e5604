import { describe, expect, it } from "vitest";
import { error, issuesAfter, validateTiny, tinyProject, warn, type TinyProject } from "./fixtures/tinyProject";

type Case = [string, (tiny: TinyProject) => void, ReturnType<typeof error>[]];

const UNCALLED = "どこからも呼ばれていません";

describe("scene fields", () => {
  it.each<Case>([
    ["enabledGauges", ({ scene }) => scene.enabledGauges.push("heat"), [error("シーン「ろくろ」／enabledGauges", "ゲージ「heat」が存在しません")]],
    ["assetScenes", ({ scene }) => scene.assetScenes.push("paint"), [warn("シーン「ろくろ」／assetScenes", "素材グループ「paint」に素材がありません")]],
    ["serifuWindow", ({ scene }) => (scene.serifuWindow = "w_talk"), [error("シーン「ろくろ」／serifuWindow", "ウィンドウ「w_talk」がこのシーンにありません")]],
    [
      "a background picture that is missing",
      ({ scene }) => (scene.background = { color: "#000000", image: "wheel/sky" }),
      [error("シーン「ろくろ」／background", "背景の素材「wheel/sky」が見つかりません")],
    ],
    [
      "a background picture the scene does not load",
      ({ scene }) => (scene.background = { image: "kiln/bg" }),
      [error("シーン「ろくろ」／background", "背景の素材「kiln/bg」はグループ「kiln」ですが、このシーンは読み込みません")],
    ],
    ["amb", ({ scene }) => (scene.amb = "amb_rain"), [error("シーン「ろくろ」／amb", "音源「amb_rain」が project.json にありません")]],
  ])("%s", (_, change, expected) => {
    expect(issuesAfter(change)).toEqual(expected);
  });

  it("sites scene fields at the scene by index", () => {
    const tiny = tinyProject();
    tiny.scene.amb = "amb_rain";
    expect(validateTiny(tiny)[0]!.site).toEqual({ at: "scene", id: "wheel", sceneId: "wheel", index: 0 });
  });
});

describe("commands and actions", () => {
  it.each<Case>([
    [
      "commands: conditions, actions and the alternative",
      ({ scene }) => {
        scene.commands = [
          { id: "cmd_a", label: "a", action: "act_x", actionAlt: "act_y", unlockWhen: { op: "flag", id: "x", value: true } },
          { id: "cmd_b", label: "b", action: "act_touch", labelAlt: "B" },
          { id: "cmd_c", label: "c", action: "act_touch", toggleWhen: { op: "always" } },
        ];
      },
      [
        error("シーン「ろくろ」／コマンド「a」", "条件が参照するフラグ「x」が存在しません"),
        error("シーン「ろくろ」／コマンド「a」", "アクション「act_x」が存在しません"),
        error("シーン「ろくろ」／コマンド「a」", "アクション「act_y」が存在しません"),
        warn("シーン「ろくろ」／コマンド「b」", "もう一方の表記があるのに、切り替え条件がありません"),
        warn("シーン「ろくろ」／コマンド「c」", "切り替え条件がありますが、切り替え先の表記もアクションもありません"),
      ],
    ],
    [
      "an action with a contradiction, missing targets and no answer to a refusal",
      ({ scene }) => {
        scene.actions.push({
          id: "act_fire",
          label: "焼く",
          requires: { op: "and", of: [{ op: "gauge", id: "water", cmp: ">=", value: 50 }, { op: "gauge", id: "water", cmp: "<", value: 50 }] },
          firstTime: { flag: "seen", reaction: "r_first" },
          effects: [{ type: "gauge", id: "heat", add: 1 }],
        });
        scene.windows[0].hotspots[0].bindings.push({ input: "tap", action: "act_fire" });
      },
      [
        warn("シーン「ろくろ」／アクション「焼く」", "ゲージ「water」の条件が矛盾しています（50 〜 49.999999999）"),
        error("シーン「ろくろ」／アクション「焼く」", "フラグ「seen」が存在しません"),
        error("シーン「ろくろ」／アクション「焼く」", "リアクション「r_first」が存在しません"),
        error("シーン「ろくろ」／アクション「焼く」", "ゲージ「heat」が存在しません"),
        warn("シーン「ろくろ」／アクション「焼く」", "前提条件がありますが、満たさなかったときの動きがありません"),
      ],
    ],
    [
      "a forward to nothing, and actions nobody calls, reported after all actions",
      ({ scene }) => {
        scene.actions.push(
          { id: "act_lonely", label: "a", forwardTo: "act_gone", requires: { op: "always" }, effects: [] },
          { id: "act_alone", label: "b", effects: [] },
        );
      },
      [
        error("シーン「ろくろ」／アクション「a」", "転送先「act_gone」が存在しません"),
        warn("シーン「ろくろ」／アクション「a」", UNCALLED),
        warn("シーン「ろくろ」／アクション「b」", UNCALLED),
      ],
    ],
    [
      "actions reached only through a command's action or actionAlt, a forward or an auto effect",
      ({ scene }) => {
        scene.commands = [{ id: "cmd", label: "c", action: "act_menu", actionAlt: "act_alt", toggleWhen: { op: "always" } }];
        scene.actions.push(
          { id: "act_menu", label: "m", effects: [{ type: "delay", ms: 1, effects: [{ type: "auto", on: true, action: "act_repeat" }] }] },
          { id: "act_alt", label: "a", requires: { op: "always" }, forwardTo: "act_forwarded", effects: [] },
          { id: "act_forwarded", label: "f", effects: [] },
          { id: "act_repeat", label: "r", effects: [] },
        );
      },
      [],
    ],
    [
      "reactions used only through an auto-interrupt or a threshold, and a forward cycle",
      ({ project, scene }) => {
        project.gauges[0].onMax = { type: "interrupt", seconds: 2, reaction: "r_crack" };
        project.gauges[0].thresholds = [{ at: 50, effects: [{ type: "reaction", id: "r_half" }] }];
        scene.reactions.push({ id: "r_crack" }, { id: "r_half" });
        scene.actions.push(
          { id: "act_ping", label: "p", requires: { op: "always" }, forwardTo: "act_pong", effects: [] },
          { id: "act_pong", label: "q", requires: { op: "always" }, forwardTo: "act_ping", effects: [] },
        );
      },
      [],
    ],
  ])("%s", (_, change, expected) => {
    expect(issuesAfter(change)).toEqual(expected);
  });

  it("counts effects after dialogue lines and stage entry effects as callers", () => {
    expect(
      issuesAfter(({ project, scene }) => {
        scene.reactions.push({ id: "r_line" }, { id: "r_stage" });
        scene.actions.push({ id: "act_line", label: "l", effects: [] });
        scene.dialogues[0].lines[0].effectsAfter = [{ type: "reaction", id: "r_line" }, { type: "auto", on: true, action: "act_line" }];
        project.states[0].stages[1].onEnter = [{ type: "random", chance: 1, effects: [{ type: "reaction", id: "r_stage" }] }];
      }),
    ).toEqual([]);
  });
});

describe("live gauges, reactions and dialogues", () => {
  it.each<Case>([
    [
      "an interrupt reaction and threshold targets missing from the scene",
      ({ project }) => {
        project.gauges[0].onMax = { type: "interrupt", seconds: 2, resetTo: 40, reaction: "r_crack" };
        project.gauges[0].thresholds = [
          {
            at: 30,
            effects: [
              { type: "reaction", id: "r_none" },
              { type: "dialogue", id: "d_none" },
              { type: "showWindow", window: "w_none" },
              { type: "enableButton", window: "w_main", button: "btn_none" },
              { type: "enableButton", window: "w_other", button: "btn_none" },
            ],
          },
        ];
      },
      [
        error("シーン「ろくろ」／ゲージ「water」", "上限時のリアクション「r_crack」がこのシーンにありません"),
        error("シーン「ろくろ」／ゲージ「water」 @30", "リアクション「r_none」がこのシーンにありません"),
        error("シーン「ろくろ」／ゲージ「water」 @30", "会話「d_none」がこのシーンにありません"),
        warn("シーン「ろくろ」／ゲージ「water」 @30", "ウィンドウ「w_none」がこのシーンにありません"),
        warn("シーン「ろくろ」／ゲージ「water」 @30", "ボタン「btn_none」がウィンドウ「w_main」にありません"),
      ],
    ],
    [
      "an enabled button found in a view",
      ({ project, window }) => {
        window.views = [{ id: "v", title: "v", layers: [], buttons: [{ id: "btn_glaze", label: "g", rect: {}, action: { type: "handReset" } }] }];
        project.gauges[0].thresholds = [{ at: 30, effects: [{ type: "enableButton", window: "w_main", button: "btn_glaze" }] }];
      },
      [],
    ],
    [
      "gauges not enabled in the scene are not looked at",
      ({ project }) => {
        project.gauges.push({ id: "heat", label: "熱", min: 0, max: 1, initial: 0, onMax: { type: "interrupt", reaction: "r_none" } });
        project.difficulties[0].gainScale.heat = 1;
      },
      [],
    ],
    [
      "reactions: unknown sounds and no user",
      ({ scene }) => scene.reactions.push({ id: "r_idle", se: { pick: ["se_touch", "se_none"], order: "random" } }),
      [error("シーン「ろくろ」／リアクション「r_idle」", "効果音「se_none」が project.json にありません"), warn("シーン「ろくろ」／リアクション「r_idle」", UNCALLED)],
    ],
    [
      "dialogues: no lines and unknown line sounds",
      ({ scene }) => {
        scene.dialogues.push({ id: "d_empty", lines: [] }, { id: "d_noisy", lines: [{ text: "あ", se: "se_none" }, { text: "い", se: "se_touch" }] });
      },
      [error("シーン「ろくろ」／会話「d_empty」", "セリフが1行もありません"), error("シーン「ろくろ」／会話「d_noisy」", "効果音「se_none」が project.json にありません")],
    ],
  ])("%s", (_, change, expected) => {
    expect(issuesAfter(change)).toEqual(expected);
  });
});

describe("dialogs and the tint rule", () => {
  const D = "ダイアログ「dlg_config」";
  it.each<Case>([
    [
      "a width outside 0..1 and controls with missing targets",
      ({ project }) => {
        project.ui.dialogs.push({
          id: "dlg_config",
          title: "設定",
          width: 1.2,
          controls: [
            { type: "setting", id: "muteAll" },
            { type: "button", label: "行く", action: { type: "gotoScene", id: "kiln" }, visibleWhen: { op: "flag", id: "x", value: true } },
            { type: "volume", label: "音量", category: "master" },
          ],
        });
      },
      [
        warn(D, "幅 1.2 は 0〜1 の割合で書きます"),
        error(D, "設定「muteAll」が存在しません"),
        error(D, "シーン「kiln」が存在しません"),
        error(D, "条件が参照するフラグ「x」が存在しません"),
      ],
    ],
    [
      "a difficulty control without difficulties",
      ({ project }) => {
        project.difficulties = [];
        project.defaultDifficulty = undefined;
        project.ui.dialogs.push({ id: "dlg_config", title: "設定", width: 0, controls: [{ type: "difficulty", label: "難易度" }] });
      },
      [error("プロジェクト", "既定の難易度「」が定義にありません"), warn(D, "幅 0 は 0〜1 の割合で書きます"), warn(D, "難易度が1つも定義されていません")],
    ],
    [
      "a tint control without tintable layers in any scene",
      ({ project }) => {
        project.ui.windows.push({ id: "win_deco", layers: [{ name: "deco", variants: ["logo"], x: 0, y: 0, tintable: true }] });
        project.ui.dialogs.push({ id: "dlg_config", title: "設定", width: 0.5, controls: [{ type: "tint", label: "色" }] });
      },
      [warn("共通UI", "色調整がありますが、tintable なレイヤーが1枚もありません")],
    ],
    [
      "a tint control with a tintable layer in a view",
      ({ project, window }) => {
        window.views = [{ id: "v", title: "v", layers: [{ name: "pot", variants: ["wheel/bg"], x: 0, y: 0, tintable: true }] }];
        project.ui.dialogs.push({ id: "dlg_config", title: "設定", width: 0.5, controls: [{ type: "tint", label: "色" }] });
      },
      [],
    ],
  ])("%s", (_, change, expected) => {
    expect(issuesAfter(change)).toEqual(expected);
  });
});
