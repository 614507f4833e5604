import { describe, expect, it } from "vitest";
import { error, issuesAfter, warn, type Doc } from "./fixtures/tinyProject";

const LAYER = "シーン「ろくろ」／ウィンドウ「ろくろ」／bg";
const ON_ENTER = "シーン「ろくろ」／onEnter";
const DIALOG = "ダイアログ「dlg_config」";

describe("condition check", () => {
  it.each<[string, Doc, string]>([
    ["gauge", { op: "gauge", id: "heat", cmp: ">", value: 1 }, "条件が参照するゲージ「heat」が存在しません"],
    ["state", { op: "state", id: "mood", cmp: ">=", value: 1 }, "条件が参照するステート「mood」が存在しません"],
    ["flag", { op: "flag", id: "glazed", value: true }, "条件が参照するフラグ「glazed」が存在しません"],
    ["setting", { op: "setting", id: "muteAll", cmp: "==", value: 1 }, "条件が参照する設定「muteAll」が存在しません"],
    ["difficulty", { op: "difficulty", id: "hard" }, "条件が参照する難易度「hard」が存在しません"],
    ["param", { op: "param", name: "wind", cmp: ">", value: 0 }, "条件が参照するパラメータ「wind」が宣言されていません"],
  ])("reports a %s member that names nothing", (_, condition, message) => {
    expect(issuesAfter(({ window }) => (window.layers[0].visibleWhen = condition))).toEqual([error(LAYER, message)]);
  });

  it("walks and, or and not in document order and accepts what the project or the engine declares", () => {
    const condition = {
      op: "and",
      of: [
        { op: "or", of: [{ op: "gauge", id: "a", cmp: ">", value: 1 }, { op: "gauge", id: "water", cmp: ">", value: 1 }] },
        { op: "not", of: { op: "flag", id: "b", value: true } },
        { op: "flag", id: "f_trial", value: true },
        { op: "flag", id: "f_dialogue_active", value: false },
        { op: "param", name: "hand", cmp: "==", value: "active" },
        { op: "param", name: "holdMs", cmp: ">", value: 0 },
        { op: "param", name: "dragCount", cmp: ">", value: 0 },
        { op: "param", name: "speed", cmp: ">", value: 0 },
        { op: "gauge", id: "c", cmp: ">", value: 1 },
      ],
    };
    expect(issuesAfter(({ window }) => (window.layers[0].visibleWhen = condition))).toEqual([
      error(LAYER, "条件が参照するゲージ「a」が存在しません"),
      error(LAYER, "条件が参照するフラグ「b」が存在しません"),
      error(LAYER, "条件が参照するゲージ「c」が存在しません"),
    ]);
  });
});

describe("effect check", () => {
  it.each<[string, Doc, ReturnType<typeof error>[]]>([
    ["gauge", { type: "gauge", id: "heat", add: 1 }, [error(ON_ENTER, "ゲージ「heat」が存在しません")]],
    ["setState", { type: "setState", id: "mood", value: 1 }, [error(ON_ENTER, "ステート「mood」が存在しません")]],
    ["stepState", { type: "stepState", id: "mood", by: 1 }, [error(ON_ENTER, "ステート「mood」が存在しません")]],
    ["toggleState", { type: "toggleState", id: "mood", a: 0, b: 1 }, [error(ON_ENTER, "ステート「mood」が存在しません")]],
    ["setFlag", { type: "setFlag", id: "glazed", value: true }, [error(ON_ENTER, "フラグ「glazed」が存在しません")]],
    ["reaction", { type: "reaction", id: "r_other" }, [error(ON_ENTER, "リアクション「r_other」が存在しません")]],
    ["dialogue", { type: "dialogue", id: "d_other" }, [error(ON_ENTER, "会話「d_other」が存在しません")]],
    [
      "talk",
      { type: "talk", ids: ["d_x", "d_hello", "d_y"] },
      [error(ON_ENTER, "セリフ「d_x」が存在しません"), error(ON_ENTER, "セリフ「d_y」が存在しません")],
    ],
    ["gotoScene", { type: "gotoScene", id: "kiln" }, [error(ON_ENTER, "シーン「kiln」が存在しません")]],
    ["setDifficulty", { type: "setDifficulty", id: "hard" }, [error(ON_ENTER, "難易度「hard」が存在しません")]],
    ["random above 1", { type: "random", chance: 1.5, effects: [] }, [warn(ON_ENTER, "確率 1.5 が 0〜1 の外です")]],
    ["random below 0", { type: "random", chance: -0.1, effects: [] }, [warn(ON_ENTER, "確率 -0.1 が 0〜1 の外です")]],
    [
      "random's when",
      { type: "random", chance: 0.5, when: { op: "flag", id: "x", value: true }, effects: [] },
      [error(ON_ENTER, "条件が参照するフラグ「x」が存在しません")],
    ],
    ["an unchecked type", { type: "toggleFlag", id: "nothing" }, []],
    ["an unknown type", { type: "explode", id: "nothing" }, []],
  ])("%s", (_, effect, expected) => {
    expect(issuesAfter(({ scene }) => (scene.onEnter = [effect]))).toEqual(expected);
  });

  it("marks nested places with their suffixes, also for nesting inside nesting", () => {
    const onEnter = [
      { type: "delay", ms: 100, effects: [{ type: "gauge", id: "a", add: 1 }] },
      { type: "afterDialogue", effects: [{ type: "random", chance: 0.5, effects: [{ type: "gauge", id: "b", add: 1 }] }] },
      { type: "random", chance: 2, effects: [{ type: "gauge", id: "c", add: 1 }] },
      { type: "gauge", id: "d", add: 1 },
    ];
    expect(issuesAfter(({ scene }) => (scene.onEnter = onEnter))).toEqual([
      error(`${ON_ENTER}／中`, "ゲージ「a」が存在しません"),
      error(`${ON_ENTER}／中／抽選`, "ゲージ「b」が存在しません"),
      warn(ON_ENTER, "確率 2 が 0〜1 の外です"),
      error(`${ON_ENTER}／抽選`, "ゲージ「c」が存在しません"),
      error(ON_ENTER, "ゲージ「d」が存在しません"),
    ]);
  });

  it("puts an action's refusal effects at the action's place with （拒否）", () => {
    expect(
      issuesAfter(({ scene }) => {
        scene.actions[0].requires = { op: "gauge", id: "water", cmp: ">", value: 10 };
        scene.actions[0].onRefused = [{ type: "delay", ms: 1, effects: [{ type: "setFlag", id: "x", value: true }] }];
      }),
    ).toEqual([error("シーン「ろくろ」／アクション「触る」（拒否）／中", "フラグ「x」が存在しません")]);
  });
});

describe("UI action check", () => {
  const withButton = (action: Doc) =>
    issuesAfter(({ project }) => {
      project.ui.dialogs.push({ id: "dlg_config", title: "設定", width: 0.4, controls: [{ type: "button", label: "押す", action }] });
    });

  it.each<[string, Doc, ReturnType<typeof error>[]]>([
    ["openDialog", { type: "openDialog", id: "dlg_none" }, [error(DIALOG, "ダイアログ「dlg_none」が存在しません")]],
    ["openDialog of itself", { type: "openDialog", id: "dlg_config" }, []],
    [
      "openPopup",
      { type: "openPopup", id: "pop_help" },
      [error(DIALOG, "ポップアップ「pop_help」が存在しません（共通ウィンドウを「ポップアップにする」にしてください）")],
    ],
    ["gotoScene", { type: "gotoScene", id: "kiln" }, [error(DIALOG, "シーン「kiln」が存在しません")]],
    [
      "gotoScene with presets and grants",
      {
        type: "gotoScene",
        id: "wheel",
        set: [
          { id: "form_done", value: true },
          { id: "glazed", value: false },
          { id: "potStage", value: 1 },
          { id: "mood", value: 2 },
        ],
        grant: [{ id: "water", amount: 5 }, { id: "exp", amount: 5 }],
      },
      [
        error(DIALOG, "遷移先で据えるフラグ「glazed」が存在しません"),
        error(DIALOG, "遷移先で据えるステート「mood」が存在しません"),
        error(DIALOG, "遷移先で経験値を与えるゲージ「exp」が存在しません"),
      ],
    ],
    ["toggleSetting", { type: "toggleSetting", id: "muteAll" }, [error(DIALOG, "設定値「muteAll」が存在しません")]],
    ["setDifficulty", { type: "setDifficulty", id: "hard" }, [error(DIALOG, "難易度「hard」が存在しません")]],
    ["quitApp", { type: "quitApp", confirm: "終わりますか？" }, []],
  ])("%s", (_, action, expected) => {
    expect(withButton(action)).toEqual(expected);
  });

  it("accepts a popup that is a common window marked as popup, and only that", () => {
    expect(
      issuesAfter(({ project }) => {
        project.ui.windows.push({ id: "pop_help", popup: true, layers: [] }, { id: "win_plain", layers: [] });
        project.ui.dialogs.push({
          id: "dlg_config",
          title: "設定",
          width: 0.4,
          controls: [
            { type: "button", label: "a", action: { type: "openPopup", id: "pop_help" } },
            { type: "button", label: "b", action: { type: "openPopup", id: "win_plain" } },
          ],
        });
      }),
    ).toEqual([error(DIALOG, "ポップアップ「win_plain」が存在しません（共通ウィンドウを「ポップアップにする」にしてください）")]);
  });
});
