import { afterEach, describe, expect, it, vi } from "vitest";
import type { ActionDoc, DialogueDoc, ProjectDoc, ReactionDoc, SceneDoc } from "../content/types";
import { ActionRunner } from "./ActionRunner";
import { wheelProject, wheelScene } from "./fixtures/wheel";
import { seededRandom, type RandomSource } from "./random";
import { World } from "./World";

interface Extras {
  actions?: ActionDoc[];
  reactions?: ReactionDoc[];
  dialogues?: DialogueDoc[];
  scene?: Partial<SceneDoc>;
  project?: (project: ProjectDoc) => void;
  random?: RandomSource;
}

/** The wheel fixture with extra records, wired the way the scene runtime wires it (stage entry runs `onEnter`). */
function setUp(extras: Extras = {}) {
  const project = wheelProject();
  extras.project?.(project);
  const scene = { ...wheelScene(), ...extras.scene };
  scene.actions = [...scene.actions, ...(extras.actions ?? [])];
  scene.reactions = [...scene.reactions, ...(extras.reactions ?? [])];
  scene.dialogues = [...scene.dialogues, ...(extras.dialogues ?? [])];
  const world = new World(project, scene);
  const runner = new ActionRunner(world, scene, extras.random ?? seededRandom(7));
  world.onStageEnter = (id, stage) => {
    const def = project.states.find((state) => state.id === id);
    runner.runEffects(def?.stages?.[stage]?.onEnter);
  };
  const hooks = { started: 0, ended: 0 };
  runner.onDialogueStart = () => hooks.started++;
  runner.onDialogueEnd = () => hooks.ended++;
  const step = (ms: number) => {
    world.update(ms);
    runner.update();
  };
  const bubbles = () => [...runner.active.bubbles].map(([key, bubble]) => `${key}:${bubble.text}`);
  return { project, scene, world, runner, hooks, step, bubbles };
}

/** A source that returns the given draws in turn, for tests that need one particular outcome. */
function draws(...values: number[]): RandomSource {
  let next = 0;
  return () => values[next++ % values.length];
}

const action = (id: string, effects: unknown[], more: Partial<ActionDoc> = {}): ActionDoc => ({
  id,
  label: id,
  effects: effects as ActionDoc["effects"],
  ...more,
});

const twoClickLines: DialogueDoc = {
  id: "dlg_two",
  advance: "click",
  lines: [
    { text: "一行目", speaker: "師匠" },
    { text: "二行目", speaker: "弟子" },
  ],
};

afterEach(() => {
  vi.restoreAllMocks();
});

describe("running actions", () => {
  it("refuses act_raise before act_center with the refusal reaction, then executes it", () => {
    const { world, runner, bubbles } = setUp();
    expect(runner.run("act_raise", "wheel_main")).toBe("refused");
    expect(world.state("potStage")).toBe(0);
    expect(bubbles()).toEqual(["1:まだ早い"]);
    expect(runner.active.face).toBe(2);
    expect(world.events.at(-1)).toMatchObject({ kind: "refused", message: "拒否: 立ち上げ — 「器の段階が「土殺し」以上」を満たしていません（いまは 「土の塊」）" });
    expect(runner.run("act_center", "wheel_main")).toBe("executed");
    expect(runner.run("act_raise", "wheel_main")).toBe("executed");
    expect(world.gauge("form")).toBeCloseTo(3);
  });

  it("answers locked while the World is locked and applies nothing, unless told to ignore the lock", () => {
    const { world, runner } = setUp();
    world.lockMs = 100;
    expect(runner.run("act_center", "wheel_main")).toBe("locked");
    expect(world.state("potStage")).toBe(0);
    world.lockMs = 0;
    world.dialogueLock = true;
    expect(runner.run("act_center", "wheel_main", 0, false, true)).toBe("executed");
  });

  it("refuses an action as a whole when one of its state changes would be refused", () => {
    const { world, runner } = setUp({
      actions: [action("act_mend", [{ type: "gauge", id: "form", add: 5 }, { type: "setState", id: "crackLevel", value: 0 }])],
    });
    world.presetState("crackLevel", 1);
    expect(runner.run("act_mend", "wheel_main")).toBe("refused");
    expect([world.gauge("form"), world.events.length]).toEqual([0, 0]);
  });

  it("with a click pause, a player's action changes the gauge at once and the state after the pause", () => {
    const { world, runner, step } = setUp({
      actions: [action("act_press", [{ type: "gauge", id: "form", add: 3 }, { type: "setState", id: "handOnClay", value: 2 }])],
    });
    runner.clickDelayMs = 300;
    runner.run("act_press", "wheel_main", 0, true);
    expect([world.gauge("form"), world.state("handOnClay")]).toEqual([3, 0]);
    step(299);
    expect(world.state("handOnClay")).toBe(0);
    step(1);
    expect(world.state("handOnClay")).toBe(2);
  });

  it("without the player (auto-repeat) the same action applies everything at once", () => {
    const { world, runner } = setUp({
      actions: [action("act_press", [{ type: "gauge", id: "form", add: 3 }, { type: "setState", id: "handOnClay", value: 2 }])],
    });
    runner.clickDelayMs = 300;
    runner.run("act_press", "wheel_main");
    expect([world.gauge("form"), world.state("handOnClay")]).toEqual([3, 2]);
  });

  it("forwards a refused action up to four hops; a fifth gives unknown", () => {
    const hop = (id: string, to: string) => action(id, [], { requires: { op: "flag", id: "f_gate", value: true }, forwardTo: to });
    const { world, runner } = setUp({
      actions: [hop("h1", "h2"), hop("h2", "h3"), hop("h3", "h4"), hop("h4", "act_center"), hop("h0", "h1"), hop("loop", "loop")],
    });
    expect(runner.run("h1", "wheel_main")).toBe("executed");
    expect(world.state("potStage")).toBe(1);
    expect(runner.lastActionByWindow.get("wheel_main")).toBe("act_center");
    expect(runner.run("h0", "wheel_main")).toBe("unknown");
    expect(runner.run("loop", "wheel_main")).toBe("unknown");
  });

  it("does not pass ignore-lock on to the forwarded action", () => {
    const { world, runner } = setUp({
      actions: [action("act_try", [], { requires: { op: "flag", id: "f_gate", value: true }, forwardTo: "act_center" })],
    });
    world.dialogueLock = true;
    expect(runner.run("act_try", "wheel_main", 0, false, true)).toBe("locked");
  });

  it("warns about an unknown action", () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    const { runner } = setUp();
    expect(runner.run("act_nope", "wheel_main")).toBe("unknown");
    expect(warn).toHaveBeenCalledWith('アクション "act_nope" が見つかりません');
  });

  it("a refused action with neither forwardTo nor onRefused changes nothing and logs nothing", () => {
    const { world, runner } = setUp({ actions: [action("act_gated", [], { requires: { op: "flag", id: "f_gate", value: true } })] });
    expect(runner.run("act_gated", "wheel_main")).toBe("refused");
    expect(world.events).toEqual([]);
  });

  it("plays the first-time reaction once, after the effects", () => {
    const { world, runner } = setUp({
      actions: [action("act_greet", [{ type: "reaction", id: "re_dry" }], { firstTime: { flag: "met_master", reaction: "re_refuse" } })],
    });
    runner.run("act_greet", "wheel_main");
    expect([world.flag("met_master"), runner.active.bubbles.get("1")?.text]).toEqual([true, "まだ早い"]);
    runner.run("act_greet", "wheel_main");
    expect(runner.active.bubbles.get("1")?.text).toBe("乾いてきた");
  });

  it("records the last action by window and track, and the touch only for the player", () => {
    const { world, runner } = setUp();
    runner.run("act_center", "wheel_main");
    world.update(500);
    runner.run("act_raise", "side", 0, false);
    expect([runner.lastActionByWindow.get("wheel_main"), runner.lastActionByWindow.get("side"), runner.lastActionByTrack.get("stroke")]).toEqual([
      "act_center",
      "act_raise",
      "act_raise",
    ]);
    expect(runner.touchIdleArmed).toBe(false);
    runner.run("act_raise", "wheel_main", 0, true);
    expect([runner.touchIdleArmed, runner.lastTouchAt]).toEqual([true, 500]);
  });
});

describe("effects", () => {
  it("carries out the vocabulary on the World and leaves requests for the scene runtime", () => {
    const { world, runner } = setUp();
    world.autoSpeedScale = 0.5;
    world.used.add("btn_a");
    runner.runEffects([
      { type: "gauge", id: "form", add: 10, scaleByAutoSpeed: true },
      { type: "gauge", id: "crack", add: 10, scaleByDifficulty: true },
      { type: "stepState", id: "potStage", by: 1 },
      { type: "toggleState", id: "handOnClay", a: 1, b: 2 },
      { type: "toggleFlag", id: "f_gate" },
      { type: "setHand", contact: "resting" },
      { type: "setDifficulty", id: "hard" },
      { type: "undim", ids: ["btn_a"] },
      { type: "gotoScene", id: "kiln" },
      { type: "gotoScene", id: "paint" },
      { type: "auto", on: true, track: "left" },
      { type: "speedStep", delta: 0.1 },
      { type: "auto", on: false, track: "left" },
      { type: "mystery" },
    ]);
    expect([world.gauge("form"), world.gauge("crack"), world.state("potStage"), world.state("handOnClay")]).toEqual([5, 10, 1, 1]);
    expect([world.flag("f_gate"), world.hand, world.difficultyId, world.used.has("btn_a")]).toEqual([true, "resting", "hard", false]);
    expect(runner.takeSceneRequest()).toBe("paint");
    expect(runner.takeSceneRequest()).toBeNull();
    expect(runner.takePendingAutos().map((request) => request.on)).toEqual([true, false]);
    expect(runner.takePendingAutos()).toEqual([]);
    expect(runner.takePendingSpeedSteps()).toEqual([{ type: "speedStep", delta: 0.1 }]);
  });

  it("tolerates malformed records: nothing changes and nothing throws", () => {
    const { world, runner } = setUp({
      actions: [
        action("act_odd", "not a list" as never, { requires: { op: "and" } as never, onRefused: [{ type: "gauge", id: "form", add: "3" }] }),
        action("act_broken", [{ type: "gauge", id: "form" }, { type: "random", chance: 1, effects: "x" }, null, 5, { type: "setState", id: "potStage", value: NaN }]),
      ],
    });
    expect(runner.run("act_odd", "wheel_main")).toBe("refused");
    expect(runner.run("act_broken", "wheel_main")).toBe("executed");
    runner.runEffects({ type: "gauge", id: "form", add: 3 });
    expect([world.gauge("form"), world.state("potStage")]).toEqual([0, 0]);
  });

  it("delays a batch by World time; batches it schedules wait for a later update", () => {
    const { world, runner, step } = setUp();
    runner.runEffects([{ type: "delay", ms: 200, effects: [{ type: "setFlag", id: "f_gate", value: true }, { type: "delay", ms: -5, effects: [{ type: "stepState", id: "potStage", by: 1 }] }] }]);
    step(199);
    expect(world.flag("f_gate")).toBe(false);
    step(1);
    expect([world.flag("f_gate"), world.state("potStage")]).toEqual([true, 0]);
    step(0);
    expect(world.state("potStage")).toBe(1);
  });

  describe("random and faceRoll", () => {
    it.each([
      [1, 0.999, true],
      [0, 0, false],
      [0.5, 0.49, true],
      [0.5, 0.5, false],
    ])("chance %d with a draw of %d runs: %s", (chance, draw, runs) => {
      const { world, runner } = setUp({ random: draws(draw) });
      runner.runEffects([{ type: "random", chance, effects: [{ type: "setFlag", id: "f_gate", value: true }] }]);
      expect(world.flag("f_gate")).toBe(runs);
    });

    it("does not draw while its condition fails", () => {
      const random = vi.fn(() => 0);
      const { world, runner } = setUp({ random });
      runner.run("act_center", "wheel_main");
      runner.run("act_raise", "wheel_main");
      expect([random.mock.calls.length, world.gauge("crack")]).toEqual([0, 0]);
      world.setGauge("water", 10);
      runner.run("act_raise", "wheel_main");
      expect([random.mock.calls.length, world.gauge("crack")]).toEqual([1, 10]);
    });

    it("shares a cooldown key between random and faceRoll; a failed draw starts none", () => {
      const { world, runner, step } = setUp({ random: draws(0.9, 0.1, 0.1) });
      const roll = { type: "random", chance: 0.5, cooldownKey: "face", cooldownMs: 1000, effects: [{ type: "stepState", id: "handOnClay", by: 1 }] };
      const face = { type: "faceRoll", cooldownKey: "face", cooldownMs: 1000, bands: [{ parts: [{ state: "mood", options: [3] }] }] };
      runner.runEffects([roll]);
      runner.runEffects([roll]);
      expect(world.state("handOnClay")).toBe(1);
      step(999);
      runner.runEffects([face, roll]);
      expect([world.state("mood"), world.state("handOnClay")]).toEqual([0, 1]);
      step(1);
      runner.runEffects([face]);
      expect(world.state("mood")).toBe(3);
      expect(runner.cooldowns.get("face")).toBe(2000);
    });

    it("a faceRoll that picks the values the states already have starts no cooldown", () => {
      const { world, runner } = setUp();
      const face = {
        type: "faceRoll",
        cooldownKey: "face",
        cooldownMs: 1000,
        bands: [
          { when: { op: "flag", id: "f_gate", value: true }, parts: [{ state: "mood", options: [9] }] },
          { parts: [{ state: "mood", options: [0] }, { state: "handOnClay", options: [] }] },
        ],
      };
      runner.runEffects([face]);
      expect(runner.cooldowns.has("face")).toBe(false);
      world.setFlag("f_gate", true);
      runner.runEffects([face]);
      expect([world.state("mood"), runner.cooldowns.has("face")]).toEqual([9, true]);
    });
  });
});

describe("reactions", () => {
  const sounds = (order?: string): ReactionDoc => ({ id: "re_se", se: { pick: ["a", "b", "c"], order: order as never } });

  it("cycles sequence sounds 1, 2, 3, 1", () => {
    const { runner } = setUp({ reactions: [sounds("sequence")] });
    const heard = [0, 1, 2, 3].map(() => (runner.playReaction("re_se"), runner.takeSe()));
    expect(heard).toEqual(["a", "b", "c", "a"]);
    expect(runner.takeSe()).toBeNull();
  });

  it("never repeats the previous sound with random-distinct", () => {
    const { runner } = setUp({ reactions: [sounds("random-distinct")], random: seededRandom(42) });
    const heard = Array.from({ length: 60 }, () => (runner.playReaction("re_se"), runner.takeSe()));
    expect(heard.some((id, i) => i > 0 && id === heard[i - 1])).toBe(false);
    expect(new Set(heard)).toEqual(new Set(["a", "b", "c"]));
  });

  it("queues a chain as a whole and replaces a sound not yet taken", () => {
    const { runner } = setUp({ reactions: [sounds("chain"), { id: "re_one", se: { pick: ["x"] } }] });
    runner.playReaction("re_se");
    expect(runner.takeSeChain()).toEqual(["a", "b", "c"]);
    runner.playReaction("re_one");
    runner.playReaction("re_one");
    expect([runner.takeSe(), runner.takeSe()]).toEqual(["x", null]);
  });

  it("shows face and bubble for their times and raises the lock", () => {
    const { world, runner, step, bubbles } = setUp();
    world.lockMs = 100;
    runner.playReaction("re_refuse");
    runner.playReaction("re_crack");
    expect(world.lockMs).toBe(500);
    expect(bubbles()).toEqual(["1:割れた！"]);
    step(1000);
    expect(runner.active.face).toBeNull();
    step(999);
    expect(bubbles()).toEqual(["1:割れた！"]);
    step(1);
    expect(bubbles()).toEqual([]);
  });

  it("warns about a missing reaction", () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    setUp().runner.playReaction("re_nope");
    expect(warn).toHaveBeenCalledWith('リアクション "re_nope" が見つかりません');
  });

  it("plays the reactions and dialogues that thresholds and full gauges name", () => {
    const project = (doc: ProjectDoc) => doc.gauges[0].thresholds![0].effects.push({ type: "dialogue", id: "dlg_intro" });
    const { world, runner, bubbles } = setUp({ project });
    world.addGauge("crack", 100);
    expect(bubbles()).toEqual(["1:割れた！"]);
    world.lockMs = 0;
    world.addGauge("form", 30);
    expect(runner.dialogueActive).toBe(true);
    expect(bubbles()).toEqual(["0:よく来たね"]);
  });
});

describe("say", () => {
  it("shows the next line as a lone bubble, repeating the last one past the end", () => {
    const { world, runner, bubbles } = setUp();
    runner.runEffects([{ type: "say", id: "dlg_intro" }]);
    expect([bubbles(), runner.active.face, runner.active.bubbles.get("0")?.until]).toEqual([["0:よく来たね"], 1, 3500]);
    runner.runEffects([{ type: "say", id: "dlg_intro" }, { type: "say", id: "dlg_intro" }]);
    expect(bubbles()).toEqual(["0:よく来たね", "1:よろしくお願いします"]);
    expect([runner.dialogueActive, world.isLocked, runner.sayCursors.get("dlg_intro")]).toEqual([false, false, 3]);
  });
});

describe("conversations", () => {
  it("plays two click lines: lock, advance, advance, end, bubbles gone at the next update", () => {
    const { world, runner, hooks, step, bubbles } = setUp({ dialogues: [twoClickLines] });
    world.hand = "active";
    runner.startDialogue("dlg_two");
    expect([bubbles(), world.isLocked, runner.dialogueClickAdvance, hooks.started]).toEqual([["0:一行目"], true, true, 1]);
    step(60000);
    expect(bubbles()).toEqual(["0:一行目"]);
    runner.advanceDialogue();
    expect(bubbles()).toEqual(["1:二行目"]);
    runner.advanceDialogue();
    expect([runner.dialogueActive, world.dialogueLock, hooks.ended, bubbles()]).toEqual([false, false, 1, ["1:二行目"]]);
    step(0);
    expect(bubbles()).toEqual([]);
  });

  it("refuses actions while the conversation holds the lock", () => {
    const { runner } = setUp({ dialogues: [twoClickLines] });
    runner.runEffects([{ type: "dialogue", id: "dlg_two" }]);
    expect(runner.run("act_center", "wheel_main")).toBe("locked");
  });

  it.each([
    ["the default time", undefined, undefined, 2300],
    ["the dialogue's autoMs", 800, undefined, 800],
    ["the declared talk_feel, at least 100", undefined, 40.4, 100],
    ["the declared talk_feel, rounded", undefined, 1234.6, 1235],
  ])("advances auto lines after %s", (_, autoMs, talkFeel, lineMs) => {
    const { runner, step, bubbles } = setUp({
      dialogues: [{ id: "dlg_auto", autoMs, lines: [{ text: "a" }, { text: "b" }] }],
      project: (project) => {
        if (talkFeel !== undefined) project.params!.push({ id: "talk_feel", label: "間", min: 0, max: 5000, initial: talkFeel });
      },
    });
    runner.startDialogue("dlg_auto");
    step(lineMs - 1);
    expect(bubbles()).toEqual(["1:a"]);
    step(1);
    expect(bubbles()).toEqual(["1:b"]);
  });

  it("advances unlocked click lines by time, since no click reaches them", () => {
    const { world, runner, step } = setUp({ dialogues: [{ ...twoClickLines, lock: false }] });
    runner.startDialogue("dlg_two");
    expect([world.isLocked, runner.dialogueClickAdvance]).toEqual([false, false]);
    step(2300);
    expect(runner.active.bubbles.get("1")?.text).toBe("二行目");
  });

  it("sets and pins a line's states, and runs its leaving actions with the pause after it", () => {
    const { world, runner, step, bubbles } = setUp({
      dialogues: [
        {
          id: "dlg_lesson",
          advance: "click",
          lines: [
            {
              text: "見てて",
              set: [{ id: "mood", value: 4 }, { id: "met_master", value: true }],
              seAfter: "se_pon",
              setAfter: [{ id: "handOnClay", value: 1 }],
              effectsAfter: [{ type: "gauge", id: "form", add: 5 }],
              waitAfterMs: 500,
            },
            { text: "次", set: [{ id: "handOnClay", value: 2 }] },
          ],
        },
      ],
    });
    runner.startDialogue("dlg_lesson");
    expect([world.state("mood"), world.flag("met_master"), [...world.expressionPins]]).toEqual([4, true, ["mood"]]);
    runner.advanceDialogue();
    expect([runner.takeSe(), world.state("handOnClay"), world.gauge("form"), bubbles()]).toEqual(["se_pon", 1, 5, ["1:見てて"]]);
    step(499);
    expect(bubbles()).toEqual(["1:見てて"]);
    step(1);
    expect([bubbles(), [...world.expressionPins]]).toEqual([["1:次"], ["handOnClay"]]);
  });

  it("ends a pause at once on advance", () => {
    const { runner, bubbles } = setUp({
      dialogues: [{ id: "dlg_wait", advance: "click", lines: [{ text: "a", waitAfterMs: 5000 }, { text: "b" }] }],
    });
    runner.startDialogue("dlg_wait");
    runner.advanceDialogue();
    runner.advanceDialogue();
    expect(bubbles()).toEqual(["1:b"]);
  });

  it("on ending, applies the end set, schedules the dialogue idle reset and runs waiting effects", () => {
    const { world, runner, step } = setUp({
      dialogues: [{ id: "dlg_short", lines: [{ text: "a" }] }],
      scene: {
        dialogueEndSet: [{ id: "mood", value: 5 }, { id: "handOnClay", fromState: "mood" }],
        idleReset: { dialogueMs: 1000, bands: [{ kind: "touch", set: [{ id: "mood", value: 8 }] }, { kind: "dialogue", set: [{ id: "mood", value: 1 }] }] },
      },
    });
    runner.startDialogue("dlg_short");
    runner.runEffects([{ type: "afterDialogue", effects: [{ type: "setFlag", id: "f_gate", value: true }] }]);
    expect(world.flag("f_gate")).toBe(false);
    step(2300);
    expect([world.state("mood"), world.state("handOnClay"), world.flag("f_gate")]).toEqual([5, 5, true]);
    step(999);
    expect(world.state("mood")).toBe(5);
    step(1);
    expect(world.state("mood")).toBe(1);
  });

  it("drops an idle reset that falls due during a conversation", () => {
    const { world, runner, step } = setUp({
      dialogues: [{ id: "dlg_short", lines: [{ text: "a" }] }, twoClickLines],
      scene: { idleReset: { dialogueMs: 100, bands: [{ kind: "dialogue", set: [{ id: "mood", value: 1 }] }] } },
    });
    runner.startDialogue("dlg_short");
    step(2300);
    runner.startDialogue("dlg_two");
    step(100);
    expect([world.state("mood"), runner.scheduledIdle.length]).toEqual([0, 0]);
    runner.advanceDialogue();
    runner.advanceDialogue();
    step(100);
    expect(world.state("mood")).toBe(1);
  });

  it("cancels without end effects, dropping effects that waited for the end", () => {
    const { world, runner, hooks } = setUp({ dialogues: [twoClickLines], scene: { dialogueEndSet: [{ id: "mood", value: 5 }] } });
    runner.startDialogue("dlg_two");
    runner.runEffects([{ type: "afterDialogue", effects: [{ type: "setFlag", id: "f_gate", value: true }] }]);
    runner.cancelDialogue();
    expect([runner.dialogueActive, world.isLocked, world.state("mood"), world.flag("f_gate"), hooks.ended]).toEqual([false, false, 0, false, 1]);
  });

  it("warns about a missing or empty dialogue", () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    const { runner } = setUp({ dialogues: [{ id: "dlg_empty", lines: [] }] });
    runner.startDialogue("dlg_empty");
    runner.startDialogue("dlg_nope");
    expect(warn.mock.calls).toEqual([['会話 "dlg_empty" が見つからないか空です'], ['会話 "dlg_nope" が見つからないか空です']]);
    expect(runner.dialogueActive).toBe(false);
  });

  it("shows the first line of a dialogue started by a level's stage entry", () => {
    const { world, runner, bubbles } = setUp({
      project: (project) => {
        project.states[0].stages![1].onEnter = [{ type: "dialogue", id: "dlg_intro" }];
      },
      actions: [action("levelup", [{ type: "stepState", id: "potStage", by: 1 }])],
    });
    expect(runner.run("levelup", "w")).toBe("executed");
    expect([runner.dialogueActive, bubbles(), world.isLocked]).toEqual([true, ["0:よく来たね"], true]);
  });
});

describe("talk", () => {
  const talkScene = {
    dialogues: [
      { id: "t1", advance: "click" as const, lines: [{ text: "a" }, { text: "b", advance: "auto" as const }] },
      { id: "t2", lines: [{ text: "c" }] },
    ],
  };

  it("joins the lines of several dialogues, skipping missing ids, each keeping its own advance", () => {
    const { runner, step, bubbles } = setUp(talkScene);
    runner.runEffects([{ type: "talk", ids: ["t1", "nope", "t2"], autoMs: 1000 }]);
    step(5000);
    expect(bubbles()).toEqual(["1:a"]);
    runner.advanceDialogue();
    step(1000);
    expect(bubbles()).toEqual(["1:c"]);
    step(1000);
    expect(runner.dialogueActive).toBe(false);
  });

  it("with a start delay takes the lock at once and shows the first line when the delay is over", () => {
    const { world, runner, hooks, step, bubbles } = setUp(talkScene);
    runner.startTalk(["t2"], "click", undefined, true, 400);
    runner.advanceDialogue();
    expect([world.isLocked, runner.dialogueActive, bubbles(), hooks.started, runner.dialogueClickAdvance]).toEqual([true, true, [], 0, false]);
    step(400);
    expect([bubbles(), hooks.started, runner.dialogueClickAdvance]).toEqual([["1:c"], 1, true]);
  });

  it("is ignored while a conversation runs, or when it finds no lines", () => {
    const { world, runner, bubbles } = setUp(talkScene);
    runner.startTalk(["nope"], undefined, undefined, true, 0);
    expect([runner.dialogueActive, world.isLocked]).toEqual([false, false]);
    runner.startTalk(["t2"], undefined, undefined, false, 0);
    runner.startTalk(["t1"], undefined, undefined, true, 0);
    expect([bubbles(), world.isLocked]).toEqual([["1:c"], false]);
    runner.runEffects([{ type: "lockDialogue" }]);
    expect([world.isLocked, runner.dialogueClickAdvance]).toEqual([true, false]);
  });
});

describe("afterDialogue", () => {
  const after = { type: "afterDialogue", effects: [{ type: "setFlag", id: "f_gate", value: true }] };

  it("runs at once when no conversation runs or is about to start", () => {
    const { world, runner } = setUp();
    runner.runEffects([after]);
    expect(world.flag("f_gate")).toBe(true);
  });

  it("waits through the click pause for the conversation it starts, and then for its end", () => {
    const { world, runner, step } = setUp({ actions: [action("act_talk", [{ type: "dialogue", id: "dlg_intro" }, after])] });
    runner.clickDelayMs = 300;
    runner.run("act_talk", "wheel_main", 0, true);
    expect([runner.talkStarting, world.flag("f_gate")]).toEqual([true, false]);
    step(300);
    expect([runner.dialogueActive, world.flag("f_gate")]).toEqual([true, false]);
    runner.advanceDialogue();
    runner.advanceDialogue();
    expect(world.flag("f_gate")).toBe(true);
  });

  it("runs once a scheduled batch has put up speech without starting a conversation", () => {
    const { world, runner, step } = setUp({ actions: [action("act_say", [{ type: "say", id: "dlg_intro" }, after])] });
    runner.clickDelayMs = 300;
    runner.run("act_say", "wheel_main", 0, true);
    step(300);
    expect([runner.dialogueActive, world.flag("f_gate")]).toEqual([false, true]);
  });
});

describe("idle after touch", () => {
  it("applies the touch band once after the quiet time, not while locked", () => {
    const { world, runner, step } = setUp({
      scene: { idleReset: { touchMs: 1000, bands: [{ kind: "touch", when: { op: "state", id: "handOnClay", cmp: ">", value: 0 }, set: [{ id: "handOnClay", value: 0 }] }] } },
    });
    runner.run("act_center", "wheel_main", 0, true);
    world.lockMs = 2000;
    step(1500);
    expect(world.state("handOnClay")).toBe(2);
    step(500);
    expect([world.state("handOnClay"), runner.touchIdleArmed]).toEqual([0, false]);
    world.setState("handOnClay", 2);
    step(5000);
    expect(world.state("handOnClay")).toBe(2);
  });
});

describe("loading a scene", () => {
  it("forgets what ran unless asked to keep it; requests for the scene runtime stay", () => {
    const { world, runner, scene, bubbles } = setUp({ dialogues: [twoClickLines] });
    runner.startDialogue("dlg_two");
    runner.runEffects([{ type: "gotoScene", id: "kiln" }, { type: "delay", ms: 10, effects: [] }, { type: "say", id: "dlg_intro" }]);
    runner.run("act_center", "wheel_main", 0, false, true);
    runner.load(scene, true);
    expect([runner.dialogueActive, runner.scheduled.length]).toEqual([true, 1]);
    runner.load(scene);
    expect([runner.dialogueActive, world.dialogueLock, bubbles(), runner.scheduled.length, runner.lastActionByWindow.size, runner.sayCursors.size]).toEqual([
      false,
      false,
      [],
      0,
      0,
      0,
    ]);
    expect(runner.takeSceneRequest()).toBe("kiln");
  });

  it("clearBubbles leaves a running conversation's speech alone", () => {
    const { runner, bubbles } = setUp({ dialogues: [twoClickLines] });
    runner.playReaction("re_refuse");
    runner.clearBubbles();
    expect([bubbles(), runner.active.face]).toEqual([[], null]);
    runner.startDialogue("dlg_two");
    runner.clearBubbles();
    expect(bubbles()).toEqual(["0:一行目"]);
  });
});
