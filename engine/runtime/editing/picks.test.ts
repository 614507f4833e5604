import { describe, expect, it } from "vitest";
import type { WindowDoc } from "../../content/types";
import { pictures, testEngine, tinyGame, VIEWPORT, windowDoc } from "../engineFixtures";

const clay = { name: "clay", variants: ["pic"], x: 100, y: 100 };
const hotspot = { id: "hs_clay", label: "", shape: { type: "circle" as const, cx: 150, cy: 150, r: 40 }, bindings: [] };
const button = { id: "btn", label: "", rect: { x: 600, y: 0, w: 100, h: 50 }, action: { type: "ui" as const, action: { type: "closeDialog" as const } } };

function editGame(window: Partial<WindowDoc>) {
  const scenes = tinyGame();
  scenes.scene.windows = [windowDoc("main", window)];
  return testEngine(scenes.project, scenes.scene, { textures: pictures({ pic: [100, 100] }) }).engine;
}

describe("edit picks", () => {
  it("list hotspots before the layer below them only while hotspots are shown", () => {
    const engine = editGame({ layers: [clay], hotspots: [hotspot], buttons: [button] });
    const at = { windowId: "main", x: 150, y: 150 };
    expect(engine.pickAllAt(at)).toEqual([{ kind: "layer", windowId: "main", index: 0 }]);
    engine.showHotspots = true;
    expect(engine.pickAllAt(at).map((pick) => pick.kind)).toEqual(["hotspot", "layer"]);
    expect(engine.pickAnyAt(650, 20, VIEWPORT)?.picks).toEqual([{ kind: "button", windowId: "main", index: 0 }]);
    expect(engine.pickAnyAt(900, 400, VIEWPORT)).toEqual({ point: { windowId: "main", x: 900, y: 400 }, picks: [] });
  });

  it("carry the active view's index in a window with views", () => {
    const engine = editGame({ views: [{ id: "v0", title: "", layers: [] }, { id: "v1", title: "", layers: [clay] }] });
    engine.showViewForEdit("main", 1);
    expect(engine.pickAt({ windowId: "main", x: 120, y: 120 })).toEqual({ kind: "layer", windowId: "main", index: 0, viewIndex: 1 });
  });

  it("find a gauge a little above its bar", () => {
    const engine = editGame({});
    const { rect } = engine.gaugeRects(VIEWPORT)[0]!;
    expect(engine.pickScreenAt(rect.x + 5, rect.y - 3, VIEWPORT)).toEqual({ kind: "gauge", id: "g" });
    expect(engine.pickScreenAt(rect.x + 5, rect.y - 6, VIEWPORT)).toBeNull();
  });

  it("give the selection's surface rectangle, a circle's bounding square and nothing for unknown indexes", () => {
    const engine = editGame({ rect: { x: 0, y: 0, w: 0.5, h: 1 }, layers: [clay], hotspots: [hotspot] });
    engine.selected = { kind: "hotspot", windowId: "main", index: 0 };
    // The 1000 × 500 canvas is fitted at half size into a 500 × 500 window, 125 pixels down.
    expect(engine.selectionRect(VIEWPORT)).toEqual({ x: 55, y: 180, w: 40, h: 40 });
    expect(engine.selectedCircle(VIEWPORT)).toEqual({ cx: 75, cy: 200, r: 20 });
    engine.selected = { kind: "layer", windowId: "main", index: 3 };
    expect(engine.selectionRect(VIEWPORT)).toBeNull();
    engine.selected = { kind: "window", windowId: "main" };
    expect(engine.selectionRect(VIEWPORT)).toEqual({ x: 0, y: 0, w: 500, h: 500 });
  });
});
