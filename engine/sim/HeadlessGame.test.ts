import { describe, expect, it, vi } from "vitest";
import type { CommandDoc, SceneDoc } from "../content/types";
import { lessonsScene, wheelProject, wheelScene } from "./fixtures/wheel";
import { HeadlessGame } from "./HeadlessGame";

function wheelGame(commands: CommandDoc[] = [], project = wheelProject()): HeadlessGame {
  const scene: SceneDoc = { ...wheelScene(), commands };
  return new HeadlessGame(project, scene);
}

describe("the command list", () => {
  it("lists commands in order, without locked and used-up ones, with the alternative while it applies", () => {
    const game = wheelGame([
      { id: "cmd_center", label: "土殺し", action: "act_center" },
      { id: "cmd_widen", label: "口を広げる", action: "act_widen", unlockWhen: { op: "gauge", id: "form", cmp: ">=", value: 60 } },
      { id: "cmd_once", label: "一度だけ", action: "act_center", repeat: "consume" },
      {
        id: "cmd_hands",
        label: "手を添える",
        action: "act_center",
        toggleWhen: { op: "state", id: "potStage", cmp: ">=", value: 1 },
        labelAlt: "手を離す",
        actionAlt: "act_raise",
      },
      { id: "cmd_alt_only", label: "立ち上げ", action: "act_raise", toggleWhen: { op: "always" }, actionAlt: "act_center" },
    ]);
    const listed = () => game.availableCommands().map((entry) => [entry.command.id, entry.label, entry.alternative]);
    expect(listed()).toEqual([
      ["cmd_center", "土殺し", false],
      ["cmd_once", "一度だけ", false],
      ["cmd_hands", "手を添える", false],
      ["cmd_alt_only", "立ち上げ", true],
    ]);

    game.world.consumed.add("cmd_once");
    game.world.addGauge("form", 60);
    game.actions.run("act_center", "wheel_main");
    expect(listed()).toEqual([
      ["cmd_center", "土殺し", false],
      ["cmd_widen", "口を広げる", false],
      ["cmd_hands", "手を離す", true],
      ["cmd_alt_only", "立ち上げ", true],
    ]);
  });
});

describe("restarts and scene changes", () => {
  it("reset starts the scene again and ends what the runner had going, keeping settings and the difficulty", () => {
    const game = wheelGame();
    game.world.setDifficulty("hard");
    game.world.toggleSetting("showGuide");
    game.actions.run("act_center", "wheel_main");
    game.actions.startDialogue("dlg_intro");
    game.reset();
    expect([game.world.state("potStage"), game.world.isLocked, game.actions.dialogueActive]).toEqual([0, false, false]);
    expect([game.world.difficultyId, game.world.setting("showGuide")]).toEqual(["hard", 0]);
  });

  it("the hand reset lifts the hand and leaves auto-repeat nothing to repeat, but keeps the pot", () => {
    const game = wheelGame();
    game.actions.run("act_center", "wheel_main");
    game.actions.run("act_raise", "wheel_main");
    game.handReset();
    expect([game.world.state("handOnClay"), game.world.state("potStage")]).toEqual([0, 1]);
    expect([game.actions.lastActionByWindow.size, game.actions.lastActionByTrack.size]).toEqual([0, 0]);
  });

  it("a scene change brings the new scene's gauges and actions and carries the settings over", () => {
    const project = wheelProject();
    project.reactionDelayMs = 300;
    const game = wheelGame([], project);
    game.world.setSetting("autoFinish", 1);
    game.world.addGauge("form", 40);
    game.setScene(lessonsScene());
    expect([game.world.isGaugeEnabled("form"), game.world.isGaugeEnabled("exp"), game.world.gauge("form")]).toEqual([false, true, 0]);
    expect([game.actions.get("act_center"), game.actions.clickDelayMs, game.world.setting("autoFinish")]).toEqual([undefined, 300, 1]);
  });

  it("runs a stage's entry effects when the state rises into it", () => {
    const project = wheelProject();
    const stages = project.states.find((state) => state.id === "potStage")!.stages!;
    stages[1] = { ...stages[1]!, onEnter: [{ type: "dialogue", id: "dlg_intro" }] };
    const game = wheelGame([], project);
    game.actions.run("act_center", "wheel_main");
    expect(game.actions.dialogueActive).toBe(true);
  });
});

describe("reaction chains", () => {
  it("stop with a warning when a repeatable threshold's stage entry pushes the gauge back across it", () => {
    const project = wheelProject();
    const form = project.gauges.find((gauge) => gauge.id === "form")!;
    form.thresholds = [{ at: 50, once: false, effects: [{ type: "setState", id: "loop", value: 1 }] }];
    project.states.push({
      id: "loop",
      label: "ループ",
      type: "stage",
      initial: 0,
      reversible: true,
      stages: [
        { label: "前" },
        {
          label: "後",
          onEnter: [
            { type: "setState", id: "loop", value: 0 },
            { type: "gauge", id: "form", add: -30 },
            { type: "gauge", id: "form", add: 30 },
          ],
        },
      ],
    });
    const game = new HeadlessGame(project, wheelScene());
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    try {
      expect(() => game.world.addGauge("form", 60)).not.toThrow();
      expect(warn.mock.calls.some(([message]) => String(message).includes("しきい値の連鎖"))).toBe(true);
      expect(game.world.thresholdChain).toBe(0);
    } finally {
      warn.mockRestore();
    }
  });
});
