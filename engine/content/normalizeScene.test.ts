import { describe, expect, it } from "vitest";
import { normalizeScene } from "./normalizeScene";

describe("normalizeScene", () => {
  it("fills in missing lists and keeps the ones present", () => {
    const actions = [{ id: "act_a", label: "a", effects: [] }];
    const scene = normalizeScene({ id: "s", windows: [], actions });
    expect(scene.actions).toBe(actions);
    expect(scene.reactions).toEqual([]);
    expect(scene.dialogues).toEqual([]);
  });

  it("gives windows and views without a layer array an empty one", () => {
    const scene = normalizeScene({
      id: "s",
      windows: [{ id: "w1" }, { id: "w2", layers: "broken", views: [{ id: "v1" }, { id: "v2", layers: null }] }],
    });
    expect(scene.windows[0]!.layers).toEqual([]);
    expect(scene.windows[1]!.layers).toEqual([]);
    expect(scene.windows[1]!.views!.map((view) => view.layers)).toEqual([[], []]);
  });

  it('reads the layer align "top-center" as "top" in windows and views, leaving other values alone', () => {
    const scene = normalizeScene({
      id: "s",
      windows: [
        {
          id: "w",
          layers: [{ name: "a", align: "top-center" }, { name: "b", align: "center" }],
          views: [{ id: "v", layers: [{ name: "c", align: "top-center" }] }],
        },
      ],
    });
    const window = scene.windows[0]!;
    expect(window.layers.map((layer) => layer.align)).toEqual(["top", "center"]);
    expect(window.views![0]!.layers[0]!.align).toBe("top");
  });

  it("fills in nothing else and leaves its input untouched", () => {
    const raw = { id: "s", windows: [{ id: "w", layers: [{ name: "a", align: "top-center" }] }] };
    const before = structuredClone(raw);
    const scene = normalizeScene(raw);
    expect(raw).toEqual(before);
    expect(Object.keys(scene.windows[0]!)).toEqual(["id", "layers"]);
    expect(Object.keys(scene)).toEqual(["id", "windows", "actions", "reactions", "dialogues"]);
  });
});
