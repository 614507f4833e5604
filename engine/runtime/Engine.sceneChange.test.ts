import { describe, expect, it } from "vitest";
import { runFor, testEngine, tinyGame, type TestGame } from "./engineFixtures";

/** What the host does every frame: update, then take the scene request and switch at once when there is one. */
function hostFrame(game: TestGame, dtMs: number, scenes: ReturnType<typeof tinyGame>): string | null {
  game.clock.now += dtMs;
  game.engine.update(dtMs);
  const request = game.engine.takeSceneRequest();
  if (request !== null) game.engine.setScene(request === "second" ? scenes.other : scenes.scene);
  return request;
}

describe("scene change", () => {
  it("switches on the frame of the request without a veil when no transition time is set, stopping sounds first", () => {
    const scenes = tinyGame();
    const game = testEngine(scenes.project, scenes.scene);
    game.engine.update(16);
    game.engine.fire("act_next", "main");
    game.audio.calls = [];

    expect(hostFrame(game, 16, scenes)).toBe("second");
    expect(game.audio.calls[0]).toBe("stopSe");
    expect(game.engine.scene.id).toBe("second");
    expect(game.engine.fadeAlpha).toBe(0);
    expect(game.engine.statusLine).toBe("シーン: つぎ");
  });

  it("fades out over the scene's time, switches at full black, then fades in over the new scene's time", () => {
    const scenes = tinyGame();
    scenes.scene.transitionMs = 200;
    scenes.other.transitionMs = 100;
    const game = testEngine(scenes.project, scenes.scene);
    game.engine.fire("act_next", "main");

    const taken: (string | null)[] = [];
    for (let frame = 0; frame < 6; frame++) taken.push(hostFrame(game, 50, scenes));
    expect(taken).toEqual([null, null, null, null, "second", null]);
    expect(game.engine.fadePhase).toBe("in");
    expect(game.engine.fadeAlpha).toBeCloseTo(0.5);
    hostFrame(game, 50, scenes);
    expect([game.engine.fadePhase, game.engine.fadeAlpha]).toEqual(["idle", 0]);
  });

  it("lets a newer request replace the pending one and go on from the veil's alpha", () => {
    const scenes = tinyGame();
    scenes.scene.transitionMs = 100;
    const game = testEngine(scenes.project, scenes.scene);
    game.engine.uiSceneRequest = "first";
    hostFrame(game, 16, scenes);
    hostFrame(game, 50, scenes);
    const alpha = game.engine.fadeAlpha;
    game.engine.uiSceneRequest = "second";
    expect(game.engine.takeSceneRequest()).toBeNull();
    expect([game.engine.pendingSceneId, game.engine.fadeAlpha]).toEqual(["second", alpha]);
    expect(hostFrame(game, 50, scenes)).toBe("second");
  });

  it("hands the request over at once and without fading while the studio edits", () => {
    const scenes = tinyGame();
    scenes.scene.transitionMs = 500;
    const game = testEngine(scenes.project, scenes.scene);
    game.engine.playing = false;
    game.engine.uiSceneRequest = "second";
    expect(game.engine.takeSceneRequest()).toBe("second");
    expect(game.audio.calls).not.toContain("stopSe");
  });

  it("never plays a sound raised on the frame a scene change is requested", () => {
    const scenes = tinyGame();
    scenes.scene.transitionMs = 100;
    scenes.scene.actions.push({ id: "act_both", label: "", effects: [{ type: "reaction", id: "re_ding" }, { type: "gotoScene", id: "second" }] });
    const game = testEngine(scenes.project, scenes.scene);
    game.engine.update(16);
    game.engine.fire("act_both", "main");
    for (let frame = 0; frame < 10; frame++) hostFrame(game, 16, scenes);
    expect(game.audio.calls.filter((call) => call.startsWith("play"))).toEqual([]);
  });

  it("keeps settings, params and the difficulty, and starts gauges and flags again unless the change carries them", () => {
    const scenes = tinyGame();
    scenes.project.states.push({ id: "lv", label: "lv", type: "stage", initial: 0, stages: [{ label: "0" }, { label: "1" }, { label: "2" }] });
    const game = testEngine(scenes.project, scenes.scene);
    const { world } = game.engine;
    world.toggleSetting("showGuide");
    world.setDifficulty("hard");
    world.addGauge("g", 50);
    world.setFlag("fl", true);
    game.engine.runUIAction({
      type: "gotoScene",
      id: "second",
      set: [
        { id: "fl", value: true },
        { id: "lv", value: 7 },
      ],
    });
    hostFrame(game, 16, scenes);
    expect([world.setting("showGuide"), world.difficultyId]).toEqual([0, "hard"]);
    expect([world.gauge("g"), world.flag("fl"), world.state("lv")]).toEqual([10, true, 2]);
    hostFrame(game, 16, scenes);
    game.engine.runUIAction({ type: "gotoScene", id: "first" });
    hostFrame(game, 16, scenes);
    expect(world.flag("fl")).toBe(false);
  });
});

describe("scene entry", () => {
  it("runs the on-enter effects only once the fade-in has cleared the veil", () => {
    const scenes = tinyGame();
    scenes.other.transitionMs = 100;
    scenes.other.onEnter = [{ type: "setFlag", id: "fl", value: true }];
    const game = testEngine(scenes.project, scenes.scene);
    game.engine.setScene(scenes.other);
    runFor(game, 96);
    expect(game.engine.world.flag("fl")).toBe(false);
    runFor(game, 16);
    expect(game.engine.world.flag("fl")).toBe(true);
  });

  it.each([
    ["fades in over the transition time", 100, "in"],
    ["shows the scene at once without one", 0, "idle"],
  ])("over black: stays black while the entry's dialogue plays, then %s", (_, transitionMs, phaseAfter) => {
    const scenes = tinyGame();
    Object.assign(scenes.other, { transitionMs, onEnterOverBlack: true, onEnter: [{ type: "dialogue", id: "dl_one" }] });
    scenes.other.dialogues.push({ id: "dl_one", lines: [{ text: "暗いまま" }], advance: "click" });
    const game = testEngine(scenes.project, scenes.scene);
    game.engine.setScene(scenes.other);
    runFor(game, 500);
    expect([game.engine.fadePhase, game.engine.fadeAlpha, game.engine.dialogueActive]).toEqual(["hold", 1, true]);

    game.engine.actions.advanceDialogue();
    runFor(game, 16);
    expect(game.engine.fadePhase).toBe(phaseAfter);
    runFor(game, 200);
    expect([game.engine.fadePhase, game.engine.fadeAlpha]).toEqual(["idle", 0]);
  });

  it("does not repeat the on-enter list on reset, but does when play resumes after editing", () => {
    const scenes = tinyGame();
    scenes.scene.onEnter = [{ type: "stepState", id: "st", by: 1 }];
    scenes.project.states[0]!.initial = 0;
    const game = testEngine(scenes.project, scenes.scene);
    game.engine.update(16);
    expect(game.engine.world.state("st")).toBe(1);
    game.engine.reset();
    game.engine.update(16);
    expect(game.engine.world.state("st")).toBe(0);
    game.engine.playing = false;
    game.engine.playing = true;
    game.engine.update(16);
    expect(game.engine.world.state("st")).toBe(1);
  });

  it("skips the on-enter list when the change asks to", () => {
    const scenes = tinyGame();
    scenes.other.onEnter = [{ type: "setFlag", id: "fl", value: true }];
    const game = testEngine(scenes.project, scenes.scene);
    game.engine.update(16);
    game.engine.runUIAction({ type: "gotoScene", id: "second", skipOnEnter: true });
    hostFrame(game, 16, scenes);
    runFor(game, 100);
    expect(game.engine.world.flag("fl")).toBe(false);
  });
});

describe("the trial end", () => {
  it("ignores presses for 1.8 s once its flag is set, then enters its scene after a 500 ms fade-out", () => {
    const scenes = tinyGame();
    scenes.project.trialMode = true;
    scenes.project.trialEndTrigger = { flag: "fl", scene: "second" };
    scenes.scene.windows[0]!.hotspots = [
      { id: "hs", label: "", shape: { type: "rect", x: 0, y: 0, w: 1000, h: 500 }, bindings: [{ input: "tap", action: "act_add" }] },
    ];
    const game = testEngine(scenes.project, scenes.scene);
    game.engine.world.setFlag("fl", true);
    hostFrame(game, 16, scenes);
    const gauge = game.engine.world.gauge("g");
    game.engine.pointerDown(500, 250, { w: 1000, h: 500 });
    game.engine.pointerUp();
    expect(game.engine.world.gauge("g")).toBe(gauge);

    let switchedAt = 0;
    for (let t = 16; t < 3000 && switchedAt === 0; t += 16) if (hostFrame(game, 16, scenes) === "second") switchedAt = t;
    expect(switchedAt).toBeGreaterThanOrEqual(1800 + 500);
    expect(switchedAt).toBeLessThan(1800 + 500 + 48);
  });

  it("ignores presses while the old scene fades out or waits to be left, and ends a press begun before", () => {
    const scenes = tinyGame();
    scenes.scene.transitionMs = 200;
    scenes.scene.windows[0]!.hotspots = [{ id: "hs", label: "", shape: { type: "rect", x: 0, y: 0, w: 1000, h: 500 }, bindings: [{ input: "tap", action: "act_add" }] }];
    scenes.project.ui = { dialogs: [{ id: "dlg", title: "設定", width: 0.5, controls: [] }] };
    scenes.scene.windows[0]!.buttons = [{ id: "btn", label: "設定", rect: { x: 0, y: 0, w: 100, h: 50 }, action: { type: "ui", action: { type: "openDialog", id: "dlg" } } }];
    const game = testEngine(scenes.project, scenes.scene);
    hostFrame(game, 16, scenes);
    game.engine.pointerDown(500, 400, { w: 1000, h: 500 });
    game.engine.fire("act_next", "main");
    hostFrame(game, 50, scenes);
    const gauge = game.engine.world.gauge("g");
    game.engine.pointerUp();
    game.engine.pointerDown(10, 10, { w: 1000, h: 500 });
    game.engine.pointerUp();
    game.engine.pointerDown(500, 400, { w: 1000, h: 500 });
    game.engine.pointerUp();
    expect([game.engine.world.gauge("g"), game.engine.overlays.length, game.engine.world.hand]).toEqual([gauge, 0, "resting"]);
  });
});
