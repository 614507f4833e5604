import { describe, expect, it } from "vitest";
import { error, issuesAfter, warn, type TinyProject } from "./fixtures/tinyProject";

type Case = [string, (tiny: TinyProject) => void, ReturnType<typeof error>[]];

describe("project, difficulties, gauges, states, params and the start scene", () => {
  it.each<Case>([
    [
      "a default difficulty that is not declared",
      ({ project }) => (project.defaultDifficulty = "hard"),
      [error("プロジェクト", "既定の難易度「hard」が定義にありません")],
    ],
    [
      "a confirmation popup that is no popup",
      ({ project }) => {
        project.ui.windows.push({ id: "win_ask", layers: [] });
        project.ui.confirmPopup = "win_ask";
      },
      [error("プロジェクト", "確認ポップアップ「win_ask」がポップアップとして見つかりません")],
    ],
    [
      "a difficulty without factors for two gauges",
      ({ project }) => {
        project.gauges.push({ id: "heat", label: "熱", min: 0, max: 100, initial: 0 }, { id: "crack", label: "ひび", min: 0, max: 100, initial: 0 });
      },
      [warn("難易度「ふつう」", "増加倍率が未設定のゲージ（1.0 として扱われます）: heat / crack")],
    ],
    [
      "factors for gauges that do not exist",
      ({ project }) => {
        project.difficulties[0].gainScale.heat = 2;
        project.difficulties[0].decayScale = { cold: 0.5 };
      },
      [error("難易度「ふつう」", "ゲージ「heat」が存在しません"), error("難易度「ふつう」", "ゲージ「cold」が存在しません")],
    ],
    [
      "a gauge whose range is empty, with its initial value outside",
      ({ project }) => Object.assign(project.gauges[0], { min: 10, max: 10, initial: 60 }),
      [error("ゲージ「水」", "min（10）が max（10）以上です"), warn("ゲージ「水」", "初期値 60 が範囲 10〜10 の外です")],
    ],
    [
      "a per-level gauge without its state",
      ({ project }) => (project.gauges[0].levelMode = "perLevel"),
      [error("ゲージ「水」", "レベル毎リセットには「上げるレベル（ステート）」の指定が必要です")],
    ],
    [
      "a per-level gauge with a state that does not exist",
      ({ project }) => Object.assign(project.gauges[0], { levelMode: "perLevel", levelState: "level" }),
      [error("ゲージ「水」", "レベルのステート「level」が存在しません")],
    ],
    [
      "thresholds outside the range and with missing targets",
      ({ project }) => {
        project.gauges[0].thresholds = [
          { at: 120, effects: [] },
          {
            at: 30,
            effects: [
              { type: "setState", id: "mood", value: 1 },
              { type: "setFlag", id: "glazed", value: true },
              { type: "freezeGauge", id: "heat" },
              { type: "disableInterrupt", id: "crack" },
              { type: "showWindow", window: "w_main" },
            ],
          },
        ];
      },
      [
        warn("ゲージ「水」 @120", "しきい値が範囲 0〜100 の外です"),
        error("ゲージ「水」 @30", "ステート「mood」が存在しません"),
        error("ゲージ「水」 @30", "フラグ「glazed」が存在しません"),
        error("ゲージ「水」 @30", "ゲージ「heat」が存在しません"),
        error("ゲージ「水」 @30", "ゲージ「crack」が存在しません"),
      ],
    ],
    [
      "a stage condition naming a missing gauge",
      ({ project }) => (project.states[0].stages[1].requires = { op: "gauge", id: "form", cmp: ">=", value: 30 }),
      [error("ステート「器」／段階1「筒」", "条件が参照するゲージ「form」が存在しません")],
    ],
    [
      "a stage state without stages",
      ({ project }) => project.states.push({ id: "mood", label: "気分", type: "stage", initial: 0 }),
      [warn("ステート「気分」", "段階が1つも定義されていません")],
    ],
    [
      "a param whose range is reversed, with its initial value outside",
      ({ project }) => Object.assign(project.params[0], { min: 2, max: 1, initial: 5 }),
      [error("パラメータ「速さ」", "min（2）が max（1）以上です"), warn("パラメータ「速さ」", "初期値 5 が範囲の外です")],
    ],
    [
      "a start scene that does not exist",
      ({ project }) => (project.startScene = "title"),
      [error("プロジェクト", "最初に出すシーン「title」が存在しません")],
    ],
    ["no start scene", ({ project }) => delete project.startScene, [error("プロジェクト", "最初に出すシーンが決まっていません")]],
    [
      "a stage entry dialogue that no scene has",
      ({ project }) => {
        project.states[0].stages[1].onEnter = [{ type: "dialogue", id: "d_hello" }, { type: "dialogue", id: "d_praise" }];
      },
      [error("ステート「器」／段階 1", "会話「d_praise」がどのシーンにもありません")],
    ],
  ])("%s", (_, change, expected) => {
    expect(issuesAfter(change)).toEqual(expected);
  });
});
