import { describe, expect, it } from "vitest";
import type { WindowDoc } from "../content/types";
import { runFor, testEngine, tinyGame, windowDoc } from "./engineFixtures";

function autoGame(window: Partial<WindowDoc> = {}) {
  const scenes = tinyGame();
  scenes.scene.windows = [windowDoc("main", { autoSpeed: { slow: 1, fast: 0.45 }, ...window })];
  scenes.scene.actions.push({ id: "act_left", label: "", track: "left", effects: [{ type: "gauge", id: "g", add: 1 }] });
  const game = testEngine(scenes.project, scenes.scene);
  game.engine.update(16);
  return game;
}

describe("auto-repeat", () => {
  it("repeats the window's last action every second, and every 0.45 s when fast", () => {
    const { engine } = autoGame();
    engine.fire("act_add", "main");
    engine.toggleAuto("main", "", undefined, undefined);
    expect(engine.statusLine).toBe("オート ON（main）");
    expect(engine.autoInterval(engine.scene.windows[0]!)).toBe(1);
    engine.toggleSpeed("main");
    expect([engine.autoInterval(engine.scene.windows[0]!), engine.statusLine]).toEqual([0.45, "速度 fast（main）"]);
    engine.autoSpeedStep("main", 0, 0, undefined, 0.5);
    expect(engine.autoInterval(engine.scene.windows[0]!)).toBeCloseTo(0.725);
  });

  it("runs as often as the interval fits into one update, holding the hand on", () => {
    const { engine } = autoGame({ autoSpeed: { slow: 0.25, fast: 0.1 } });
    engine.fire("act_add", "main");
    engine.toggleAuto("main", "", undefined, undefined);
    const before = engine.world.gauge("g");
    engine.update(1000);
    // Four runs of +5 against one second of decay while the hand is on the clay (no decay for "active").
    expect(engine.world.gauge("g")).toBe(before + 20);
    expect(engine.world.hand).toBe("active");
  });

  it("with stroke seconds repeats every factor × seconds / steps", () => {
    const { engine } = autoGame({ strokeSeconds: 2, strokeSteps: 4 });
    engine.autoSpeedStep("main", 0, 0, undefined, 1);
    expect(engine.autoInterval(engine.scene.windows[0]!)).toBe(0.5);
  });

  it("counts only the first of several speed steps within the cooldown", () => {
    const game = autoGame();
    for (let i = 0; i < 3; i++) {
      game.engine.autoSpeedStep("main", 0.1, 500, undefined, undefined, "fl");
      runFor(game, 100);
    }
    expect(game.engine.autoRepeat.factor(game.engine.scene.windows[0]!)).toBeCloseTo(0.6);
    expect(game.engine.world.flag("fl")).toBe(true);
    runFor(game, 300);
    expect(game.engine.world.flag("fl")).toBe(false);
  });

  it("stops when its linked flag goes off", () => {
    const { engine } = autoGame();
    engine.fire("act_add", "main");
    engine.setAuto("main", true, "", undefined, "fl");
    engine.world.setFlag("fl", false);
    engine.update(16);
    expect(engine.isAutoOn("main")).toBe(false);
  });

  it("resumes a track that an effect stopped, with the same window and action", () => {
    const { engine } = autoGame();
    engine.scene.actions.push(
      { id: "act_stop", label: "", effects: [{ type: "auto", on: false, track: "left" }] },
      { id: "act_resume", label: "", effects: [{ type: "auto", restore: true, track: "left" }] },
    );
    engine.actions.load(engine.scene, true);
    engine.fire("act_left", "main");
    engine.setAuto("main", true, "left", undefined, undefined);
    engine.fire("act_stop", "main");
    expect([engine.isAutoOn("main", "left"), engine.actions.lastActionByTrack.has("left")]).toEqual([false, false]);
    engine.fire("act_resume", "other");
    expect([engine.isAutoOn("main", "left"), engine.actions.lastActionByTrack.get("left")]).toEqual([true, "act_left"]);
  });

  it("with nothing on its track repeats nothing and leaves the hand alone", () => {
    const { engine } = autoGame();
    engine.fire("act_add", "main");
    engine.toggleAuto("main", "btn_auto", undefined, undefined);
    const before = engine.world.gauge("g");
    engine.update(2000);
    expect(engine.world.gauge("g")).toBeLessThan(before);
    expect(engine.world.hand).toBe("none");
  });

  it("is forgotten on scene entry", () => {
    const { engine } = autoGame();
    engine.toggleAuto("main", "", "act_add", undefined);
    engine.setScene(engine.scene);
    expect(engine.isAutoOn("main")).toBe(false);
  });

  it("raises a stroke remark every fourth executed run of a window with stroke seconds", () => {
    const { engine } = autoGame({ strokeSeconds: 2, strokeSteps: 4 });
    const tries: string[] = [];
    engine.tryVaporSerifu = (trigger) => void tries.push(trigger);
    engine.fire("act_add", "main");
    engine.autoSpeedStep("main", 0, 0, undefined, 1);
    engine.toggleAuto("main", "", undefined, undefined);
    engine.update(1000);
    expect(tries).toEqual([]);
    engine.update(1000);
    expect(tries).toEqual(["stroke"]);
  });

  it("forgets a track's action on idle, keeping the repeat switched on", () => {
    const { engine } = autoGame();
    engine.scene.actions.push({ id: "act_idle", label: "", effects: [{ type: "auto", idle: true, track: "left" }] });
    engine.actions.load(engine.scene, true);
    engine.setAuto("main", true, "left", "act_left", undefined);
    engine.fire("act_idle", "main");
    expect([engine.isAutoOn("main", "left"), engine.autoRepeat.entries.get("main::left")?.action]).toEqual([true, null]);
  });
});

describe("auto speed", () => {
  const slider = { id: "sl", rect: { x: 0, y: 0, w: 100, h: 10 }, min: 0.5, max: 2, initial: 1, auto: true };
  it.each([
    // window, factor (none when undefined), gauge scale, speed fraction, effect volume
    ["plain, slow", {}, undefined, 1, 0.5, 0.7],
    ["plain, factor 0.25", { sliders: [{ ...slider, min: 0, max: 1, initial: 0.5 }] }, 0.25, 0.5, 0.25, 0.55],
    ["strokes, longer than the slider's start", { strokeSeconds: 2, sliders: [slider] }, 2, 0.5, 0, 0.4],
    ["strokes, faster with a gauge speed at fast", { strokeSeconds: 2, gaugeSpeedAtFast: 3, sliders: [slider] }, 0.75, 2, 5 / 6, 0.9],
  ] as const)("%s", (_, window, factor, scale, fraction, volume) => {
    const { engine } = autoGame(window as Partial<WindowDoc>);
    const doc = engine.scene.windows[0]!;
    if (factor !== undefined) engine.autoSpeedStep("main", 0, 0, undefined, factor);
    expect(engine.autoSpeedGaugeScale(doc)).toBeCloseTo(scale);
    expect(engine.autoSpeedFraction(doc)).toBeCloseTo(fraction);
    expect(engine.seVolumeForSpeed(doc)).toBeCloseTo(volume);
  });

  it("clamps a stroke window's speed steps to its slider's range, whichever end is larger", () => {
    const { engine } = autoGame({ strokeSeconds: 2, sliders: [{ ...slider, min: 2, max: 0.5 }] });
    engine.autoSpeedStep("main", 5, 0);
    expect(engine.statusLine).toBe("速度 2.00（main）");
    engine.autoSpeedStep("main", 0, 0, 0.1);
    expect(engine.autoRepeat.factor(engine.scene.windows[0]!)).toBe(0.5);
  });
});

describe("sliders", () => {
  it("clamp a value to a range whose min lies above its max, and edit what they are bound to", () => {
    const { engine, audio } = autoGame();
    const window = engine.scene.windows[0]!;
    const base = { id: "sl", rect: { x: 0, y: 0, w: 100, h: 10 }, min: 1, max: 0, initial: 0.3 };
    engine.setSliderValue({ ...base, volume: "se" }, 3, window);
    expect(audio.volume("se")).toBe(1);
    engine.setSliderValue({ ...base, tint: true }, -1, window);
    expect([engine.tintHue, engine.tintEnabled]).toEqual([0, true]);
    engine.setSliderValue({ ...base, auto: true }, 0.25, window);
    expect(engine.sliderValue({ ...base, auto: true }, window)).toBe(0.25);
    expect(engine.sliderValue({ ...base, param: "p_unknown" }, window)).toBe(0.3);
  });
});
