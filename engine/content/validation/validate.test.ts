import { describe, expect, it } from "vitest";
import type { LoadedProject, ManifestRecord } from "../types";
import { error, issuesAfter, tinyPictures, tinyProject, validateTiny, warn, type Doc } from "./fixtures/tinyProject";
import { PictureIndex } from "./PictureIndex";
import { validate } from "./validate";

describe("validate", () => {
  it("finds nothing in a sound project", () => {
    expect(validateTiny(tinyProject())).toEqual([]);
  });

  it("walks the project, its declarations, the common UI, each scene and last the stage entry effects", () => {
    const tiny = tinyProject();
    const { project, scene } = tiny;
    project.states[0].stages[1].onEnter = [{ type: "dialogue", id: "d_gone" }];
    scene.reactions.push({ id: "r_idle" });
    scene.commands = [{ id: "cmd", label: "c", action: "act_gone" }];
    scene.onEnter = [{ type: "setFlag", id: "x", value: true }];
    tiny.window.visibleWhen = { op: "flag", id: "y", value: true };
    scene.actions[0].effects.push({ type: "setFlag", id: "z", value: true });
    scene.dialogues.push({ id: "d_empty", lines: [] });
    project.ui.dialogs.push({ id: "dlg", title: "d", width: 2, controls: [{ type: "tint", label: "色" }] });
    project.ui.windows.push({ id: "win", layers: [{ name: "l", variants: ["none"], x: 0, y: 0 }] });
    project.startScene = "title";
    project.params[0].initial = 9;
    project.states.push({ id: "mood", label: "気分", type: "stage", initial: 0 });
    project.gauges[0].initial = 200;
    project.difficulties[0].gainScale.heat = 1;
    project.defaultDifficulty = "hard";
    const second = { ...tinyProject().scene, id: "kiln", title: "窯", assetScenes: ["kiln"], amb: "amb_fire" };
    const issues = validate({ project, scenes: [scene, second] } as LoadedProject, tinyPictures);
    expect(issues.map(({ level, where, message }) => ({ level, where, message }))).toEqual([
      error("プロジェクト", "既定の難易度「hard」が定義にありません"),
      error("難易度「ふつう」", "ゲージ「heat」が存在しません"),
      warn("ゲージ「水」", "初期値 200 が範囲 0〜100 の外です"),
      warn("ステート「気分」", "段階が1つも定義されていません"),
      warn("パラメータ「速さ」", "初期値 9 が範囲の外です"),
      error("プロジェクト", "最初に出すシーン「title」が存在しません"),
      error("共通ウィンドウ「win」／l", "素材「none」が見つかりません"),
      warn("ダイアログ「dlg」", "幅 2 は 0〜1 の割合で書きます"),
      warn("共通UI", "色調整がありますが、tintable なレイヤーが1枚もありません"),
      error("シーン「ろくろ」／onEnter", "フラグ「x」が存在しません"),
      error("シーン「ろくろ」／ウィンドウ「ろくろ」", "条件が参照するフラグ「y」が存在しません"),
      error("シーン「ろくろ」／コマンド「c」", "アクション「act_gone」が存在しません"),
      error("シーン「ろくろ」／アクション「触る」", "フラグ「z」が存在しません"),
      warn("シーン「ろくろ」／リアクション「r_idle」", "どこからも呼ばれていません"),
      error("シーン「ろくろ」／会話「d_empty」", "セリフが1行もありません"),
      error("シーン「窯」／amb", "音源「amb_fire」が project.json にありません"),
      error("シーン「窯」／ウィンドウ「ろくろ」／bg", "素材「wheel/bg」はグループ「wheel」ですが、このシーンは読み込みません"),
      error("ステート「器」／段階 1", "会話「d_gone」がどのシーンにもありません"),
    ]);
  });

  it("warns of a shown text with a line too long to draw whole, and puts the loader's shape issues first", () => {
    const tiny = tinyProject();
    tiny.window.title = `${"あ".repeat(201)}\n短い`;
    tiny.project.meta.title = "あ".repeat(200);
    const shapeIssue = { level: "warn" as const, where: "プロジェクト / gauges[1]", message: "読めない項目を取り除きました" };
    const issues = validate({ project: tiny.project, scenes: [tiny.scene], shapeIssues: [shapeIssue] } as LoadedProject, tinyPictures);
    expect(issues.map(({ level, where, message }) => ({ level, where, message }))).toEqual([
      shapeIssue,
      warn("wheel", "「title」の一行が 201 文字あります（200 文字まで）。表示では縮めるか「…」で切ります"),
    ]);
  });

  it("gives each issue the site of the item being checked", () => {
    const tiny = tinyProject();
    tiny.project.gauges[0].thresholds = [{ at: 500, effects: [] }];
    tiny.scene.actions[0].onRefused = [{ type: "gauge", id: "heat", add: 1 }];
    tiny.project.ui.dialogs.push({ id: "dlg", title: "d", width: 0.5, controls: [{ type: "setting", id: "x" }] });
    expect(validateTiny(tiny).map(({ site }) => site)).toEqual([
      { at: "gauge", id: "water", index: 0 },
      { at: "dialog", id: "dlg", index: 0 },
      { at: "action", id: "act_touch", sceneId: "wheel", index: 0 },
    ]);
  });
});

describe("bad input", () => {
  const nested = (depth: number, inner: Doc, wrap: (member: Doc) => Doc): Doc => {
    let condition = inner;
    for (let level = 0; level < depth; level++) condition = wrap(condition);
    return condition;
  };

  it.each<[string, unknown]>([
    ["nothing", undefined],
    ["null documents", { project: null, scenes: null }],
    ["lists of the wrong kind", { project: { gauges: 5, states: "x", flags: {}, ui: { windows: "x", dialogs: 3 }, difficulties: [null, 1, { id: 5, gainScale: "x", decayScale: [1] }] }, scenes: "x" }],
    [
      "scenes full of odd values",
      {
        project: { ui: { dialogs: [{ controls: "x" }, { controls: [null, { type: 5 }, { type: "button" }] }] }, states: [{ stages: [null, { onEnter: "x", requires: 5 }] }] },
        scenes: [
          null,
          1,
          { windows: "x" },
          {
            id: "s",
            enabledGauges: "x",
            assetScenes: [1, null],
            background: "x",
            onEnter: [null, { type: 5 }, { type: "random", chance: "x", effects: "x" }, { type: "talk", ids: "x" }],
            windows: [null, { layers: "x", views: [null, { buttons: 5 }], sliders: [1, { min: "a", max: "a" }], groups: "x" }, { layers: [{ variants: [null, 5, {}], text: 5 }], buttons: [{ action: 5 }, { action: { type: "viewChange", window: 5 } }] }],
            hotspots: [{ bindings: "x" }],
            commands: [null, { toggleWhen: 5 }],
            actions: [{ forwardTo: 3, requires: "x", effects: {}, firstTime: 5 }, null],
            reactions: [{ se: "x" }, { se: { pick: "x" } }],
            dialogues: [{ lines: "x" }, { lines: [null, { se: 5 }] }],
          },
        ],
      },
    ],
    ["unknown ops and members that are not lists", { project: { gauges: [{ id: "g", visibleWhen: { op: "xor" } }] }, scenes: [{ id: "s", windows: [{ id: "w", visibleWhen: { op: "and", of: 5 }, layers: [{ name: "l", visibleWhen: { op: "not", of: [{ op: "??" }] }, variants: [] }] }] }] }],
  ])("reports what it can and does not throw for %s", (_, loaded) => {
    expect(Array.isArray(validate(loaded as LoadedProject, tinyPictures))).toBe(true);
  });

  it("reads a manifest with damaged records", () => {
    const pictures = new PictureIndex([null, 5, { id: 3 }, { id: "wheel/rim" }, { id: "logo2", scene: "" }] as unknown as ManifestRecord[]);
    expect([pictures.record("wheel/rim")?.scene, pictures.record("logo2")?.scene, [...pictures.groups]]).toEqual(["wheel", "", ["wheel", ""]]);
    expect([...new PictureIndex(undefined as unknown as ManifestRecord[]).groups]).toEqual([]);
  });

  it("follows conditions and effect lists nested deeper than the call stack", () => {
    const condition = nested(200_000, { op: "gauge", id: "deep", cmp: ">", value: 0 }, (member) => ({ op: "not", of: member }));
    let effects: Doc[] = [{ type: "setFlag", id: "deep", value: true }];
    for (let level = 0; level < 200_000; level++) effects = [{ type: "delay", ms: 1, effects }];
    const issues = issuesAfter(({ window, scene }) => {
      window.layers[0].visibleWhen = condition;
      scene.onEnter = effects;
    });
    expect(issues.map(({ message }) => message)).toEqual([
      "フラグ「deep」が存在しません",
      "条件の入れ子が 64 段を超えています（この条件は成り立たないものとして扱います）",
      "条件が参照するゲージ「deep」が存在しません",
    ]);
  });
});
