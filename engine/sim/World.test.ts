import { describe, expect, it, vi } from "vitest";
import type { ProjectDoc } from "../content/types";
import { lessonsScene, wheelProject, wheelScene } from "./fixtures/wheel";
import { World } from "./World";

function wheelWorld(difficulty?: string, project: ProjectDoc = wheelProject()): World {
  return new World(project, wheelScene(), difficulty);
}

function lessonsWorld(): World {
  return new World(wheelProject(), lessonsScene());
}

function messages(world: World): string[] {
  return world.events.map((event) => event.message);
}

describe("creating a World", () => {
  it.each([
    ["an unknown difficulty", "nightmare", "nightmare"],
    ["a default that is not declared", undefined, "missing"],
  ])("fails with the Japanese message for %s", (_, requested, lookedUp) => {
    const project = wheelProject();
    project.defaultDifficulty = "missing";
    expect(() => new World(project, wheelScene(), requested)).toThrow(`難易度 "${lookedUp}" が project.json にありません`);
  });

  it("starts from the initial values, with f_trial following trialMode", () => {
    const project = wheelProject();
    project.trialMode = true;
    const world = new World(project, wheelScene());
    expect([world.gauge("water"), world.state("potStage"), world.flag("form_done"), world.flag("f_trial")]).toEqual([60, 0, false, true]);
    expect([world.setting("showGuide"), world.setting("wheelVolume"), world.param("speed")]).toEqual([1, 0.5, 1]);
    expect(world.difficultyId).toBe("normal");
  });
});

describe("decay", () => {
  it.each([
    ["none", "normal", -3],
    ["resting", "normal", -1],
    ["active", "normal", 0],
    ["none", "easy", -1.5],
    ["none", "hard", -6],
  ] as const)("water with the hand %s at %s changes by %d in one second", (hand, difficulty, change) => {
    const world = wheelWorld(difficulty);
    world.hand = hand;
    world.update(1000);
    expect(world.gauge("water") - 60).toBeCloseTo(change, 1);
  });

  it("advances World time and counts the lock down, not below 0", () => {
    const world = wheelWorld();
    world.lockMs = 300;
    world.update(200);
    expect([world.time, world.lockMs, world.isLocked]).toEqual([200, 100, true]);
    world.update(200);
    expect([world.time, world.lockMs, world.isLocked]).toEqual([400, 0, false]);
  });

  it("ignores gauges the scene does not enable", () => {
    const world = wheelWorld();
    world.update(1000);
    world.addGauge("paint", 20);
    expect(world.gauge("paint")).toBe(10);
    expect(world.isGaugeEnabled("paint")).toBe(false);
  });

  it("fires thresholds it crosses and ignores frozen", () => {
    const world = wheelWorld();
    const reactions: string[] = [];
    world.onReaction = (id) => reactions.push(id);
    world.frozen.add("water");
    world.update(14000);
    expect(world.gauge("water")).toBeCloseTo(18);
    expect(messages(world)).toEqual(["水分 20% — 乾燥", "しきい値の演出"]);
    expect(world.events[1]).toMatchObject({ kind: "reaction", reaction: "re_dry", at: 14000 });
    expect(reactions).toEqual(["re_dry"]);
  });

  it("clamps at the gauge's range", () => {
    const world = wheelWorld();
    world.update(60000);
    expect(world.gauge("water")).toBe(0);
  });
});

describe("addGauge", () => {
  it.each([
    ["easy", 10, true, 6],
    ["normal", 10, true, 10],
    ["hard", 10, true, 16],
    ["hard", 10, false, 10],
  ])("at %s adds %d to crack (scaled: %s) as %d", (difficulty, amount, scaled, added) => {
    const world = wheelWorld(difficulty);
    world.addGauge("crack", amount, scaled);
    expect(world.gauge("crack")).toBeCloseTo(added);
  });

  it("scales negative changes by decayScale", () => {
    const world = wheelWorld("hard");
    world.addGauge("water", -10, true);
    expect(world.gauge("water")).toBe(40);
  });

  it("fires every threshold crossed by one change in array order, each once", () => {
    const world = wheelWorld();
    world.addGauge("form", 60);
    expect(messages(world).filter((message) => message.startsWith("成形度"))).toEqual(["成形度 30% — 立ち上げ", "成形度 60% — ふくらませ"]);
    expect(world.unlockedButtons).toEqual(new Set(["wheel_main.btn_view"]));
    world.addGauge("form", -40);
    world.addGauge("form", 40);
    expect(world.events.filter((event) => event.kind === "threshold")).toHaveLength(2);
  });

  it("writes a threshold without label with no trailing blank", () => {
    const world = wheelWorld();
    world.addGauge("form", 95);
    expect(messages(world)).toContain("成形度 90% —");
    expect(world.flag("form_done")).toBe(true);
  });

  it("re-arms a threshold with once false only after the value has crossed back", () => {
    const world = wheelWorld();
    const dryCount = () => world.events.filter((event) => event.message === "水分 20% — 乾燥").length;
    world.addGauge("water", -45);
    world.addGauge("water", -5);
    expect(dryCount()).toBe(1);
    world.addGauge("water", 20);
    world.addGauge("water", -20);
    expect(dryCount()).toBe(2);
  });

  it("ignores rises of a frozen gauge but lets it fall", () => {
    const world = wheelWorld();
    world.frozen.add("water");
    world.addGauge("water", 10);
    world.addGauge("water", -15);
    expect(world.gauge("water")).toBe(45);
  });

  it("interrupts on a full crack gauge: lock, hand lifted, reset value, event naming the reaction", () => {
    const world = wheelWorld();
    const reactions: string[] = [];
    world.onReaction = (id) => reactions.push(id);
    world.hand = "active";
    world.addGauge("crack", 200);
    expect([world.lockMs, world.hand, world.gauge("crack")]).toEqual([2000, "none", 40]);
    expect(world.events.at(-1)).toMatchObject({ kind: "interrupt", message: "ひび 満タン — 2秒 操作不可", reaction: "re_crack" });
    expect(reactions).toEqual(["re_crack"]);
  });

  it("only logs a full gauge whose interrupt was disabled", () => {
    const world = wheelWorld();
    world.noInterrupt.add("crack");
    world.addGauge("crack", 200);
    expect([world.lockMs, world.gauge("crack")]).toEqual([0, 100]);
    expect(world.events.at(-1)).toMatchObject({ kind: "threshold", message: "ひび 満タン — 中断は無効化済み" });
  });

  it("setGauge clamps and fires nothing", () => {
    const world = wheelWorld();
    world.setGauge("crack", 150);
    expect([world.gauge("crack"), world.lockMs, world.events.length]).toEqual([100, 0, 0]);
  });
});

describe("level gauges", () => {
  it("cumulative: one level per change, the total capped at the level's sum", () => {
    const world = lessonsWorld();
    world.addGauge("exp", 25);
    expect([world.state("rank"), world.gauge("exp")]).toEqual([1, 10]);
    expect(world.firedThresholds.has("exp#0")).toBe(false);
    world.addGauge("exp", 15);
    expect([world.state("rank"), world.gauge("exp")]).toEqual([1, 25]);
    expect(world.firedThresholds.has("exp#0")).toBe(true);
    world.addGauge("exp", 5);
    expect([world.state("rank"), world.gauge("exp")]).toEqual([2, 30]);
  });

  it("perLevel: counts within the level, held by a closed gate, at max on the top level", () => {
    const world = lessonsWorld();
    world.addGauge("skill", 6);
    expect(world.firedThresholds.has("skill#0")).toBe(false);
    world.firedThresholds.add("skill#0");
    world.addGauge("skill", 6);
    expect([world.state("grade"), world.gauge("skill"), world.firedThresholds.has("skill#0")]).toEqual([1, 0, false]);
    world.addGauge("skill", 30);
    expect([world.state("grade"), world.gauge("skill")]).toEqual([1, 9]);
    world.setFlag("f_gate", true);
    world.addGauge("skill", 5);
    expect([world.state("grade"), world.gauge("skill")]).toEqual([2, 50]);
  });

  it("perLevel: a level that cannot step keeps the value at the need", () => {
    const project = wheelProject();
    project.states[4].stages![1].requires = { op: "flag", id: "met_master", value: true };
    const world = new World(project, lessonsScene());
    world.addGauge("skill", 30);
    expect([world.state("grade"), world.gauge("skill")]).toEqual([0, 10]);
  });

  it("calls the stage-entry hook when a level is gained", () => {
    const world = lessonsWorld();
    const entered: [string, number][] = [];
    world.onStageEnter = (id, stage) => entered.push([id, stage]);
    world.addGauge("exp", 10);
    expect(entered).toEqual([["rank", 1]]);
  });
});

describe("setState", () => {
  it("keeps a non-reversible state from falling unless forced", () => {
    const world = wheelWorld();
    world.addGauge("crack", 40);
    expect(world.state("crackLevel")).toBe(1);
    expect(world.setState("crackLevel", 0)).toBe(false);
    expect(world.state("crackLevel")).toBe(1);
    expect(world.setState("crackLevel", 0, true)).toBe(true);
    expect(world.state("crackLevel")).toBe(0);
  });

  it("refuses a rise into a stage whose requirement fails; force passes and calls the hook for the final stage only", () => {
    const world = wheelWorld();
    const entered: [string, number][] = [];
    world.onStageEnter = (id, stage) => entered.push([id, stage]);
    expect(world.setState("potStage", 4)).toBe(false);
    expect(world.state("potStage")).toBe(0);
    expect(world.setState("potStage", 4, true)).toBe(true);
    expect(world.events.at(-1)).toMatchObject({ kind: "stateChanged", message: "器の段階: 土の塊 → 口を広げる" });
    world.setState("potStage", 1);
    expect(entered).toEqual([["potStage", 4]]);
  });

  it("clamps, and tests the stage an overshoot lands on", () => {
    const world = wheelWorld();
    expect(world.setState("potStage", 9)).toBe(false);
    world.setGauge("form", 60);
    expect(world.setState("potStage", 9)).toBe(true);
    expect(world.state("potStage")).toBe(4);
    expect(world.setState("handOnClay", -3)).toBe(true);
    expect(world.state("handOnClay")).toBe(0);
  });

  it("accepts the current value without an event", () => {
    const world = wheelWorld();
    expect(world.setState("potStage", 0)).toBe(true);
    expect(world.events).toEqual([]);
  });

  it("leaves pinned states alone while auto-repeat applies", () => {
    const world = wheelWorld();
    world.expressionPins.add("handOnClay");
    world.autoApplying = true;
    expect(world.setState("handOnClay", 2, true)).toBe(false);
    expect(world.canStepState("handOnClay", 1)).toBe(false);
    world.autoApplying = false;
    expect(world.setState("handOnClay", 2)).toBe(true);
  });

  it.each([
    ["potStage", 1, true],
    ["potStage", -1, false],
    ["potStage", 5, false],
    ["crackLevel", -1, false],
    ["handOnClay", 30, true],
    ["undeclared", 1, false],
  ])("canStepState(%s, %d) is %s", (id, by, expected) => {
    expect(wheelWorld().canStepState(id, by)).toBe(expected);
  });

  it("stepState steps from the current value; presetState sets without checks or events", () => {
    const world = wheelWorld();
    const entered = vi.fn();
    world.onStageEnter = entered;
    world.stepState("potStage", 1);
    world.presetState("crackLevel", 9);
    world.presetState("potStage", 4);
    expect([world.state("potStage"), world.state("crackLevel")]).toEqual([4, 2]);
    expect(entered).toHaveBeenCalledTimes(1);
    expect(world.events).toHaveLength(1);
  });

  it("hand reset sets marked states to 0 with force and keeps the rest", () => {
    const world = wheelWorld();
    world.setState("potStage", 1);
    world.setState("handOnClay", 2);
    world.hand = "active";
    world.handReset();
    expect([world.hand, world.state("handOnClay"), world.state("potStage")]).toEqual(["none", 0, 1]);
  });
});

describe("canApplyEffects", () => {
  it.each([
    ["a step into a failing stage", [{ type: "stepState", id: "potStage", by: 4 }], false],
    ["a step past the last stage", [{ type: "stepState", id: "crackLevel", by: 3 }], false],
    ["a setState lowering a non-reversible state", [{ type: "setState", id: "crackLevel", value: 0 }], false],
    ["a setState to the current value", [{ type: "setState", id: "crackLevel", value: 1 }], true],
    ["a setState into a failing stage", [{ type: "setState", id: "potStage", value: 4 }], false],
    ["changes of undeclared states", [{ type: "setState", id: "nope", value: 1 }, { type: "stepState", id: "nope", by: 1 }], true],
    ["nested effects (not looked at)", [{ type: "random", chance: 1, effects: [{ type: "setState", id: "crackLevel", value: 0 }] }], true],
    ["a list that is not an array", "nonsense", true],
  ])("%s", (_, effects, expected) => {
    const world = wheelWorld();
    world.presetState("crackLevel", 1);
    expect(world.canApplyEffects(effects)).toBe(expected);
  });
});

describe("settings, params and the difficulty", () => {
  it("stores toggles as 0 and 1 and clamps numbers and params", () => {
    const world = wheelWorld();
    world.setSetting("autoFinish", 7);
    world.setSetting("wheelVolume", 3);
    world.setParam("speed", -1);
    expect([world.setting("autoFinish"), world.setting("wheelVolume"), world.param("speed")]).toEqual([1, 1, 0]);
    world.toggleSetting("autoFinish");
    world.toggleSetting("showGuide");
    expect([world.setting("autoFinish"), world.setting("showGuide")]).toEqual([0, 0]);
  });

  it("survive a reset, as does the difficulty; gauges, states and flags do not", () => {
    const world = wheelWorld();
    world.setSetting("showGuide", 0);
    world.setParam("speed", 1.5);
    world.setDifficulty("hard");
    world.addGauge("form", 95);
    world.setFlag("met_master", true);
    world.reset();
    expect([world.setting("showGuide"), world.param("speed"), world.difficultyId]).toEqual([0, 1.5, "hard"]);
    expect([world.gauge("form"), world.state("potStage"), world.flag("met_master"), world.flag("form_done")]).toEqual([0, 0, false, false]);
    expect([world.events.length, world.firedThresholds.size, world.unlockedButtons.size]).toEqual([0, 0, 0]);
  });

  it("setDifficulty reports whether the id exists and keeps the current one otherwise", () => {
    const world = wheelWorld();
    expect(world.setDifficulty("nightmare")).toBe(false);
    expect(world.difficultyId).toBe("normal");
    expect(world.setDifficulty("easy")).toBe(true);
  });
});

describe("bad input", () => {
  it("reads ids that match nothing as 0 or false and ignores changes to them", () => {
    const world = wheelWorld();
    world.addGauge("nope", 5);
    world.setGauge("nope", 5);
    world.setSetting("nope", 1);
    world.setParam("nope", 1);
    world.presetState("nope", 1);
    expect([world.gauge("nope"), world.state("nope"), world.flag("nope"), world.setting("nope"), world.param("nope")]).toEqual([0, 0, false, 0, 0]);
    expect([world.gauges.has("nope"), world.settings.has("nope"), world.userParams.has("nope")]).toEqual([false, false, false]);
    expect(world.setState("nope", 1)).toBe(false);
  });

  it("never stores a value that is not a finite number", () => {
    const world = wheelWorld();
    const bad = [NaN, "7" as unknown as number, undefined as unknown as number];
    for (const value of bad) {
      world.addGauge("form", value);
      world.setGauge("water", value);
      world.setState("handOnClay", value);
      world.stepState("potStage", value);
      world.setSetting("wheelVolume", value);
      world.setParam("speed", value);
      world.update(value);
    }
    expect([world.gauge("form"), world.gauge("water"), world.state("handOnClay"), world.state("potStage")]).toEqual([0, 60, 0, 0]);
    expect([world.setting("wheelVolume"), world.param("speed"), world.time]).toEqual([0.5, 1, 0]);
  });

  it("keeps a gauge whose rate times its difficulty factor overflows, through a frame of 0 ms", () => {
    const project = wheelProject();
    project.gauges.find((gauge) => gauge.id === "water")!.decay = [{ whenHand: "none", perSecond: -1e308 }];
    project.difficulties.find((difficulty) => difficulty.id === "hard")!.decayScale = { water: 1e308 };
    const world = wheelWorld("hard", project);
    world.update(0);
    expect(world.gauge("water")).toBe(60);
    world.update(16);
    expect(world.gauge("water")).toBe(0);
  });

  it("tolerates malformed gauge and threshold records", () => {
    const project = wheelProject();
    project.gauges.push({ id: "broken", thresholds: [{ effects: "x" }, null], decay: "fast" } as never);
    const scene = wheelScene();
    scene.enabledGauges.push("broken");
    const world = new World(project, scene);
    world.addGauge("broken", 50);
    world.update(1000);
    expect(world.gauge("broken")).toBe(50);
  });

  it("uses a difficulty factor only when it is the gauge's own finite entry", () => {
    const project = wheelProject();
    project.difficulties[1].gainScale = { crack: "x" } as never;
    const world = new World(project, wheelScene());
    world.addGauge("crack", 10, true);
    world.addGauge("constructor", 10, true);
    expect(world.gauge("crack")).toBe(10);
  });
});

describe("refreshDefs", () => {
  it("keeps values that still have a definition, clamped, and adds and drops the others", () => {
    const world = wheelWorld("hard");
    world.addGauge("form", 80);
    world.setState("potStage", 1);
    world.setSetting("showGuide", 0);
    world.setFlag("met_master", true);
    const project = wheelProject();
    project.gauges[0].max = 50;
    project.gauges = project.gauges.filter((gauge) => gauge.id !== "water");
    project.gauges.push({ id: "glaze", label: "釉", min: 0, max: 10, initial: 4 });
    project.states[0].stages = project.states[0].stages!.slice(0, 1);
    project.flags.push({ id: "fired", label: "焼成" });
    project.settings!.push({ id: "subtitles", label: "字幕", type: "toggle", initial: 1 });
    project.difficulties = project.difficulties.filter((difficulty) => difficulty.id !== "hard");
    world.refreshDefs(project, wheelScene());
    expect([world.gauge("form"), world.gauges.has("water"), world.gauge("glaze")]).toEqual([50, false, 4]);
    expect([world.state("potStage"), world.flag("met_master"), world.flag("fired")]).toEqual([0, true, false]);
    expect([world.setting("showGuide"), world.setting("subtitles"), world.difficultyId]).toEqual([0, 1, "normal"]);
  });
});

describe("snapshot and restore", () => {
  it("puts every value back, and the snapshot can be used again", () => {
    const world = wheelWorld();
    world.addGauge("form", 60);
    world.hand = "resting";
    world.used.add("btn_x");
    const snapshot = world.snapshot();
    const before = JSON.stringify([...world.gauges, ...world.states, ...world.flags, world.events]);
    for (let round = 0; round < 2; round++) {
      world.setDifficulty("hard");
      world.reset();
      world.setSetting("showGuide", 0);
      world.update(5000);
      world.restore(snapshot);
      expect(JSON.stringify([...world.gauges, ...world.states, ...world.flags, world.events])).toBe(before);
      expect([world.hand, world.used.has("btn_x"), world.setting("showGuide"), world.difficultyId]).toEqual(["resting", true, 1, "normal"]);
    }
  });
});

describe("readers", () => {
  it("labels fall back to the id, stage labels to the index", () => {
    const world = wheelWorld();
    expect([world.gaugeLabel("water"), world.gaugeLabel("nope"), world.stageLabel("potStage", 1), world.stageLabel("potStage", 7)]).toEqual([
      "水分",
      "nope",
      "土殺し",
      "7",
    ]);
    expect([world.flagLabel("form_done"), world.settingLabel("showGuide"), world.paramLabel("speed"), world.difficultyLabel("hard")]).toEqual([
      "成形済み",
      "ガイド",
      "回転",
      "むずかしい",
    ]);
  });

  it("snapshots gauges in the scene's order and every state with its stage label", () => {
    const world = wheelWorld();
    world.frozen.add("crack");
    expect(world.gaugeSnapshot()).toEqual([
      { id: "form", label: "成形度", value: 0, max: 100, color: "#46bdc6", frozen: false },
      { id: "water", label: "水分", value: 60, max: 100, color: "#46bdc6", frozen: false },
      { id: "crack", label: "ひび", value: 0, max: 100, color: "#46bdc6", frozen: true },
    ]);
    expect(world.stateSnapshot()[0]).toEqual({ id: "potStage", label: "器の段階", value: 0, stageLabel: "土の塊" });
  });

  it("param gives the hand as text and the gesture values", () => {
    const world = wheelWorld();
    world.hand = "active";
    world.params.holdMs = 450;
    expect([world.param("hand"), world.param("holdMs"), world.param("dragCount")]).toEqual(["active", 450, 0]);
    expect(world.test({ op: "param", name: "hand", cmp: "==", value: "active" })).toBe(true);
    expect(world.test(undefined)).toBe(true);
  });

  it("keeps the newest 40 events, oldest first", () => {
    const world = wheelWorld();
    for (let i = 0; i < 45; i++) world.logEvent("refused", `拒否: ${i}`);
    expect(world.events).toHaveLength(40);
    expect([world.events[0].message, world.events[39].message]).toEqual(["拒否: 5", "拒否: 44"]);
  });
});
