import { describe, expect, it } from "vitest";
import type { LoadedProject, SceneDoc } from "../../content/types";
import { HeadlessGame } from "../HeadlessGame";
import { loadSampleFromDisk } from "./fixtures/sampleOnDisk";
import { formatReport } from "./formatReport";
import { runSelfCheck } from "./runSelfCheck";

type Edit = (loaded: LoadedProject, scene: (id: string) => SceneDoc) => void;

function sampleIn(sceneId: string, edit?: Edit): HeadlessGame {
  const loaded = loadSampleFromDisk();
  const scene = (id: string) => {
    const found = loaded.scenes.find((candidate) => candidate.id === id);
    if (!found) throw new Error(`the sample has no scene ${id}`);
    return found;
  };
  edit?.(loaded, scene);
  return new HeadlessGame(loaded.project, scene(sceneId));
}

const failing = (game: HeadlessGame) => runSelfCheck(game).filter((result) => !result.pass).map((result) => result.name);

/** A game in the middle of play: difficulty, settings, param, gauges, states and time all away from their start. */
function playSomeOf(game: HeadlessGame): void {
  const { world, actions } = game;
  world.setDifficulty("hard");
  world.setParam("speed", 0.5);
  world.toggleSetting("showGuide");
  world.setSetting("autoFinish", 1);
  world.update(1234);
  for (const id of actions.actions.keys()) actions.run(id, "w");
  while (actions.dialogueActive) actions.advanceDialogue();
  actions.update();
  world.lockMs = 0;
  world.hand = "resting";
}

describe("the self-check on the sample", () => {
  it.each(["wheel", "paint", "kiln"])("passes every check in the scene %s and leaves the World as it was", (sceneId) => {
    const game = sampleIn(sceneId);
    playSomeOf(game);
    const before = game.world.snapshot();
    const results = runSelfCheck(game);
    console.log(`${sceneId}\n${formatReport(results)}\n`);
    expect(results.filter((result) => !result.pass)).toEqual([]);
    expect(game.world.snapshot()).toEqual(before);
  });

  it("runs the groups in order: the scene's sample group, the start scene, the common UI, the mini game", () => {
    const names = runSelfCheck(sampleIn("wheel")).map((result) => result.name);
    const at = (name: string) => names.indexOf(name);
    expect(at("最初は土の塊")).toBe(0);
    expect(at("ろくろでは成形度・水分・ひびが有効")).toBeLessThan(at("最初に出すシーンがある"));
    expect(at("最初に出すシーンがある")).toBeLessThan(at("Config が画面内に収まる"));
    expect(at("設定はやり直しでも保たれる")).toBeLessThan(at("会話: ボタンで開始"));
    expect(names.at(-1)).toBe("レベルアップで自動会話");
  });

  it.each<[string, string, Edit | undefined, number, boolean]>([
    ["a scene outside the three, even in the sample", "title", undefined, 0, true],
    ["a wheel scene in a game without the pot stage", "wheel", ({ project }) => void project.states.splice(0, 1), 0, true],
    ["a game without common UI", "wheel", ({ project }) => void delete project.ui, 29, false],
  ])("runs only what applies to %s", (_, sceneId, edit, sampleChecks, commonUi) => {
    const results = runSelfCheck(sampleIn(sceneId, edit));
    expect(results[sampleChecks]?.name).toBe("最初に出すシーンがある");
    expect(results.some((result) => result.name === "Config が画面内に収まる")).toBe(commonUi);
    expect(results.at(-1)?.name).toBe("レベルアップで自動会話");
  });

  it.each<[string, string, Edit, string[]]>([
    ["no start scene", "title", ({ project }) => void delete project.startScene, ["最初に出すシーンがある"]],
    [
      "a settings dialog taller than the screen",
      "title",
      ({ project }) => void (project.ui!.dialogs[0]!.panelH = 1200),
      ["Config が画面内に収まる"],
    ],
    [
      "a settings dialog that cannot be dismissed and has no close button",
      "title",
      ({ project }) => {
        const config = project.ui!.dialogs[0]!;
        config.dismissable = false;
        delete config.closeLabel;
      },
      ["背景を押すと閉じる判定になる", "閉じるボタンが押せる"],
    ],
    [
      "a scene list with two entries for the running scene",
      "paint",
      ({ project }) => {
        const sceneList = project.ui!.dialogs[1]!;
        sceneList.controls.push({ type: "button", label: "もう一つ", action: { type: "gotoScene", id: "paint" } });
      },
      ["いま開いている工程のボタンだけ色が変わる"],
    ],
    [
      "a common window reaching past the right edge",
      "title",
      ({ project }) => void (project.ui!.windows![0]!.rect.x = 0.9),
      ["共通ウィンドウが画面内に収まる"],
    ],
    [
      "water starting at 50",
      "wheel",
      ({ project }) => void (project.gauges.find((gauge) => gauge.id === "water")!.initial = 50),
      ["水分は初期60"],
    ],
    [
      "raising allowed before centring",
      "wheel",
      (_, scene) => void delete scene("wheel").actions.find((action) => action.id === "act_raise")!.requires,
      ["土殺しの前は立ち上げが通らない"],
    ],
    [
      "a brush command without its other label",
      "paint",
      (_, scene) => void delete scene("paint").commands!.find((command) => command.id === "cmd_brush")!.labelAlt,
      ["表記が「細筆に持ち替える」に変わる"],
    ],
    [
      "an open command that ignores the auto-finish setting",
      "kiln",
      (_, scene) => {
        const open = scene("kiln").commands!.find((command) => command.id === "cmd_open")!;
        open.unlockWhen = { op: "gauge", id: "heat", cmp: ">=", value: 95 };
      },
      ["自動で止める設定が ON なら手動の「窯を開ける」は出ない"],
    ],
  ])("fails on %s", (_, sceneId, edit, expected) => {
    expect(failing(sampleIn(sceneId, edit))).toEqual(expected);
  });

  it("releases a dialogue lock that the restarts left without its conversation", () => {
    const game = sampleIn("wheel");
    game.actions.startDialogue("dlg_wheel_intro");
    expect(game.world.isLocked).toBe(true);
    runSelfCheck(game);
    expect(game.world.isLocked).toBe(false);
    expect(game.actions.run("act_center", "wheel_main")).toBe("executed");
  });

  it("keeps the lock of a conversation that no restart ended", () => {
    const game = sampleIn("title", ({ project }) => void delete project.ui);
    game.actions.startDialogue("dlg_title_hello");
    runSelfCheck(game);
    expect(game.actions.dialogueActive).toBe(true);
    expect(game.world.dialogueLock).toBe(true);
  });

  it("puts the World back before passing on a check that throws", () => {
    const game = sampleIn("paint");
    game.world.addGauge("paint", 40);
    const before = game.world.snapshot();
    game.availableCommands = () => {
      throw new Error("壊れたコマンド一覧");
    };
    expect(() => runSelfCheck(game)).toThrow("壊れたコマンド一覧");
    expect(game.world.snapshot()).toEqual(before);
  });
});
