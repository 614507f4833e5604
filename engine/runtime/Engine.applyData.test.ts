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

  it("takes half-edited documents with holes in their lists and keeps drawing", () => {
    const { project, scene } = tinyGame();
    const game = testEngine(project, scene);
    const edited = structuredClone(project) as unknown as Record<string, unknown>;
    edited.gauges = [null, ...project.gauges];
    const editedScene = structuredClone(scene) as unknown as Record<string, unknown>;
    editedScene.windows = [{ id: "w", rect: { x: 0, y: 0, w: 1, h: 1 }, canvas: { w: 10, h: 10 }, layers: null, buttons: [null] }];
    editedScene.assetScenes = null;
    game.engine.applyData(edited as never, editedScene as never);
    const batch = { draws: 0, beginFrame() {}, endFrame() {}, draw: () => batch.draws++ };
    expect(() => {
      game.engine.update(16);
      game.engine.pointerDown(5, 5, { w: 1000, h: 500 });
      game.engine.pointerUp();
      game.engine.render(batch as never, { w: 1000, h: 500 });
    }).not.toThrow();
    expect(game.engine.scene.assetScenes).toEqual([]);
  });
});
