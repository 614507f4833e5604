import { describe, expect, it } from "vitest";
import { pictures, testEngine, tinyGame, windowDoc } from "../engine/runtime/engineFixtures";
import { handleCheckBuildKey, type CheckBuildTools } from "./checkBuildKeys";

function keyGame() {
  const scenes = tinyGame();
  scenes.project.gauges![0]!.thresholds = [{ at: 30, effects: [{ type: "setFlag", id: "fl", value: true }] }];
  scenes.scene.windows = [windowDoc("main", { layers: [{ name: "pot", variants: ["a", "a"], x: 0, y: 0 }] })];
  const { engine } = testEngine(scenes.project, scenes.scene, { textures: pictures({ a: [10, 10] }) });
  engine.update(16);
  const calls: string[] = [];
  const tools: CheckBuildTools = {
    toggleHud: () => calls.push("hud"),
    toggleDebugPanel: () => calls.push("panel"),
    startBench: (show) => calls.push(`bench ${show}`),
    showSelfTest: () => calls.push("selfTest"),
    showBench: (text) => calls.push(`show ${text.split("\n")[0]}`),
    closeBench: () => calls.push("close"),
  };
  const press = (key: string, shiftKey = false, held: { ctrlKey?: boolean; altKey?: boolean; metaKey?: boolean } = {}) =>
    handleCheckBuildKey(tools, engine, { key, shiftKey, ctrlKey: false, altKey: false, metaKey: false, ...held });
  return { engine, calls, press };
}

describe("check-build keys", () => {
  it("restart the scene on 3 and raise its first gauge by 35 step by step, firing the threshold at 30 on the way", () => {
    const { engine, press } = keyGame();
    engine.world.addGauge("g", 50);
    expect(press("3")).toBe(true);
    // The restart put the gauge back to 10 and cleared the flag; the climb to 45 crossed 30 again.
    expect([engine.world.gauge("g"), engine.world.flag("fl")]).toEqual([45, true]);
  });

  it("while aligning, move the target with the arrows before the game sees them, and dump on D", () => {
    const { engine, press, calls } = keyGame();
    expect(press("D")).toBe(false);
    press("A");
    expect([engine.aligning, engine.showHotspots]).toEqual([true, true]);
    expect(press("ArrowLeft", true)).toBe(true);
    press("ArrowDown");
    expect(engine.nudges.get("pot#0")).toEqual({ x: -10, y: 1 });
    press("d");
    expect(calls).toEqual(["show // scenes/*.json の該当レイヤーの variants をこれで置き換えます"]);
  });

  it.each([
    ["h", "hud"],
    ["G", "panel"],
    ["b", "bench true"],
    ["t", "selfTest"],
    ["Escape", "close"],
  ])("hand %s to the player", (key, call) => {
    const { press, calls } = keyGame();
    expect(press(key)).toBe(true);
    expect(calls).toEqual([call]);
  });

  it("leave other keys, and every key held with Ctrl, Alt or Meta, to the page", () => {
    const { engine, press, calls } = keyGame();
    expect(press("q")).toBe(false);
    expect([press("c", false, { ctrlKey: true }), press("h", false, { altKey: true }), press("b", false, { metaKey: true })]).toEqual([false, false, false]);
    expect([engine.tintEnabled, calls]).toEqual([false, []]);
  });
});
