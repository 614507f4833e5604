import { describe, expect, it } from "vitest";
import { pictures, testEngine, tinyGame, windowDoc } from "../engineFixtures";

function alignGame(withVariants = true) {
  const scenes = tinyGame();
  const variants = withVariants ? ["a", null, "b", { id: "c", x: 2, y: 0 }] : ["a"];
  scenes.scene.windows = [
    windowDoc("main", {
      layers: [
        { name: "bg", variants: ["a"], x: 0, y: 0 },
        { name: "pot", variants, boundTo: "st", x: 10, y: 10 },
      ],
    }),
  ];
  const engine = testEngine(scenes.project, scenes.scene, { textures: pictures({ a: [10, 10], b: [10, 10], c: [10, 10] }) }).engine;
  engine.aligning = true;
  return engine;
}

describe("alignment mode", () => {
  it("says nothing was shifted before any nudge, and names no target without layers of several variants", () => {
    expect(alignGame().dumpAlignment()).toBe("調整なし（ずらしはすべて0です）");
    const engine = alignGame(false);
    expect([engine.alignSelection(), engine.alignableLayers()]).toEqual([null, []]);
  });

  it("dumps a nudged variant as an object and leaves the others as they are stored", () => {
    const engine = alignGame();
    engine.cycleAlignVariant(2);
    engine.nudgeAlign(3, -1);
    engine.cycleAlignVariant(5);
    engine.nudgeAlign(-2, 0);
    expect(engine.world.state("st")).toBe(3);
    expect(engine.dumpAlignment()).toBe(
      [
        "// scenes/*.json の該当レイヤーの variants をこれで置き換えます",
        "",
        "// main / pot",
        '"variants": ["a", null, { "id": "b", "x": 3, "y": -1 }, "c"]',
        "",
      ].join("\n"),
    );
  });

  it("moves the target with wrap-around and shifts where the variant is laid out", () => {
    const engine = alignGame();
    engine.cycleAlignTarget(-1);
    expect(engine.alignSelection()).toMatchObject({ layer: { name: "pot" }, variant: 0, key: "pot#0" });
    const before = engine.layerBox(engine.scene.windows[0]!.layers[1]!, 0, { w: 1000, h: 500 }, engine.activeView(engine.scene.windows[0]!));
    engine.nudgeAlign(5, 0);
    const after = engine.layerBox(engine.scene.windows[0]!.layers[1]!, 0, { w: 1000, h: 500 }, engine.activeView(engine.scene.windows[0]!));
    expect(after!.x - before!.x).toBe(5);
  });
});
