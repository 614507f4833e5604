import { describe, expect, it } from "vitest";
import { testEngine, tinyGame } from "./engineFixtures";

describe("applyData", () => {
  it("takes edited documents and keeps the values, clamped to new ranges, and the running dialogue", () => {
    const { project, scene } = tinyGame();
    const { engine } = testEngine(project, scene);
    engine.update(16);
    engine.world.addGauge("g", 70);
    engine.fire("act_talk", "main");
    const edited = structuredClone(project);
    edited.gauges![0]!.max = 50;
    edited.flags!.push({ id: "fl_new", label: "" });
    const editedScene = structuredClone(scene);
    editedScene.actions.push({ id: "act_new", label: "新", effects: [] });
    engine.applyData(edited, editedScene);
    expect([engine.world.gauge("g"), engine.world.flag("fl_new"), engine.dialogueActive]).toEqual([50, false, true]);
    expect(engine.actions.get("act_new")?.label).toBe("新");
  });
});
