import { describe, expect, it } from "vitest";
import type { Group } from "../../content/types";
import { button, fakeSources, flagIs, pictureLayer } from "./fixtures";
import { groupLayout } from "./groupLayout";
import { buttonRect, hotspotShape, layerBox } from "./itemBoxes";
import type { ViewContent } from "./ViewSelection";

const canvas = { w: 800, h: 600 };
const sources = fakeSources({ a: [30, 10], tall: [10, 40] });

function view(more: Partial<ViewContent>): ViewContent {
  return { layers: [], groups: [], hotspots: [], buttons: [], ...more };
}

function group(more: Partial<Group>): Group {
  return { id: "g", name: "group", x: 0, y: 0, ...more };
}

/** Every member's box as [x, y, w, h], layers first. */
function boxesOf(content: ViewContent, g: Group): number[][] {
  const { boxes } = groupLayout(content, g, canvas, sources);
  return [...boxes.values()].map(({ x, y, w, h }) => [x, y, w, h]);
}

const rowMembers = view({
  layers: [pictureLayer("a", ["a"], { group: "g" })],
  buttons: [button("b", 20, 16, { group: "g" })],
});

describe("groupLayout", () => {
  it("lines up a row within its padding, sized by its content", () => {
    const g = group({ x: 10, y: 20, spacing: 5, padding: 2 });
    expect(groupLayout(rowMembers, g, canvas, sources).frame).toEqual({ x: 10, y: 20, w: 59, h: 20 });
    expect(boxesOf(rowMembers, g)).toEqual([
      [12, 22, 30, 10],
      [47, 22, 20, 16],
    ]);
    expect(boxesOf(rowMembers, { ...g, align: "center" })[0]).toEqual([12, 25, 30, 10]);
  });

  it("starts a row with justify end left of a frame its members overflow", () => {
    const g = group({ x: 10, spacing: 5, padding: 2, w: 40, justify: "end" });
    expect(boxesOf(rowMembers, g).map(([x]) => x)).toEqual([-7, 28]);
  });

  it("stacks a column, any unknown direction included, and places its frame by anchor and pivot", () => {
    const g = group({ direction: "diagonal" as never, anchor: "center", pivot: "center", align: "end" });
    expect(groupLayout(rowMembers, g, canvas, sources).frame).toEqual({ x: 385, y: 287, w: 30, h: 26 });
    expect(boxesOf(rowMembers, g)).toEqual([
      [385, 287, 30, 10],
      [395, 297, 20, 16],
    ]);
  });

  it("puts the third of three members of a two-column grid at column 0, row 1, in cells of the largest size", () => {
    const content = view({ buttons: [button("b0", 10, 10, { group: "g" }), button("b1", 20, 5, { group: "g" }), button("b2", 8, 8, { group: "g" })] });
    const g = group({ columns: 2, spacing: 1, justify: "end" });
    expect(groupLayout(content, g, canvas, sources).frame).toEqual({ x: 0, y: 0, w: 41, h: 21 });
    expect(boxesOf(content, g)).toEqual([
      [0, 0, 10, 10],
      [21, 0, 20, 5],
      [0, 11, 8, 8],
    ]);
  });

  it("keeps each member's own position and anchor in a group without direction", () => {
    const content = view({
      layers: [pictureLayer("a", ["a"], { group: "g", x: 10, y: 20 })],
      buttons: [button("b", 5, 5, { group: "g", anchor: "bottomright", pivot: "bottomright" })],
    });
    const g = group({ direction: "none", x: 100, padding: 5 });
    expect(groupLayout(content, g, canvas, sources).frame).toEqual({ x: 100, y: 0, w: 50, h: 40 });
    expect(boxesOf(content, g)).toEqual([
      [115, 25, 30, 10],
      [140, 30, 5, 5],
    ]);
  });

  it("leaves no gap for hidden layers, null variants and hidden buttons", () => {
    sources.hiddenButtons.add("hidden");
    const content = view({
      layers: [pictureLayer("off", ["a"], { group: "g", visibleWhen: flagIs("f_never") }), pictureLayer("none", [null], { group: "g" })],
      buttons: [button("hidden", 50, 50, { group: "g" }), button("b", 20, 16, { group: "g" })],
    });
    expect(boxesOf(content, group({ spacing: 7 }))).toEqual([[0, 0, 20, 16]]);
    expect(buttonRect(content.buttons[0]!, canvas, view({ ...content, groups: [group({})] }), sources)).toBeNull();
  });
});

describe("item boxes", () => {
  it("moves a grouped layer's box by its variant offset", () => {
    const layer = pictureLayer("a", [{ id: "a", x: 3, y: 4 }], { group: "g" });
    const content = view({ layers: [layer], groups: [group({ x: 50, y: 60 })] });
    expect(layerBox(layer, 0, canvas, content, sources)).toEqual({ x: 53, y: 64, w: 30, h: 10 });
  });

  it.each([
    ["anchored with its align as pivot", { x: 0, y: 0, anchor: "bottom", align: "bottom" }, { x: 395, y: 560, w: 10, h: 40 }],
    ["stretched with w and h as margins", { x: 10, y: 20, stretch: "both", w: 30, h: 40 }, { x: 10, y: 20, w: 760, h: 540 }],
    ["stretched with the natural size as margin", { x: 10, y: 20, stretch: "x" }, { x: 10, y: 20, w: 780, h: 40 }],
  ] as const)("places an ungrouped layer %s", (_, more, box) => {
    const layer = pictureLayer("tall", ["tall"], more);
    expect(layerBox(layer, 0, canvas, view({ layers: [layer] }), sources)).toEqual(box);
  });

  it("places a button and a rectangular hotspot by their anchors, and keeps other shapes as stored", () => {
    const b = button("b", 100, 40, { anchor: "bottomright", pivot: "bottomright", rect: { x: -10, y: -10, w: 100, h: 40 } });
    expect(buttonRect(b, canvas, view({ buttons: [b] }), sources)).toEqual({ x: 690, y: 550, w: 100, h: 40 });
    const base = { id: "hs", label: "", bindings: [] };
    expect(hotspotShape({ ...base, shape: { type: "rect", x: 0, y: 0, w: 100, h: 100 }, anchor: "center", pivot: "center" }, canvas)).toEqual({
      type: "rect",
      x: 350,
      y: 250,
      w: 100,
      h: 100,
    });
    expect(hotspotShape({ ...base, shape: undefined as never }, canvas)).toEqual({ type: "rect", x: 0, y: 0, w: 0, h: 0 });
    const circle = { type: "circle", cx: 5, cy: 5, r: 3 } as const;
    expect(hotspotShape({ ...base, shape: circle, anchor: "center" }, canvas)).toBe(circle);
  });
});
