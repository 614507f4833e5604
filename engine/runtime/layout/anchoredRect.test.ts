import { describe, expect, it } from "vitest";
import type { AnchoredRectFields, Rect } from "../../content/types";
import { anchoredPoint, resolveAnchoredRect, storeAnchoredRect } from "./anchoredRect";

const parent = { w: 100, h: 50 };

describe("resolveAnchoredRect and storeAnchoredRect", () => {
  it.each<[string, Rect, AnchoredRectFields, Rect]>([
    ["top-left by default", { x: 5, y: 6, w: 20, h: 10 }, {}, { x: 5, y: 6, w: 20, h: 10 }],
    ["centred on the parent's centre", { x: 0, y: 0, w: 20, h: 10 }, { anchor: "center", pivot: "center" }, { x: 40, y: 20, w: 20, h: 10 }],
    ["right edge against the parent's right", { x: -4, y: 0, w: 20, h: 10 }, { anchor: "topright", pivot: "topright" }, { x: 76, y: 0, w: 20, h: 10 }],
    ["stretched in x between margins 10 and 20", { x: 10, y: 3, w: 20, h: 10 }, { stretch: "x" }, { x: 10, y: 3, w: 70, h: 10 }],
    ["stretched in y under a bottom anchor", { x: 0, y: 5, w: 20, h: 15 }, { stretch: "y", anchor: "bottomright" }, { x: 100, y: 5, w: 20, h: 30 }],
    ["stretched both ways, never below zero", { x: 60, y: 0, w: 60, h: 0 }, { stretch: "both" }, { x: 60, y: 0, w: 0, h: 50 }],
    ["an unknown anchor read as top-left", { x: 1, y: 2, w: 3, h: 4 }, { anchor: "middle" as never }, { x: 1, y: 2, w: 3, h: 4 }],
  ])("%s", (_, stored, options, placed) => {
    expect(resolveAnchoredRect(stored, parent, options)).toEqual(placed);
  });

  it.each<AnchoredRectFields>([{ anchor: "bottom", pivot: "right" }, { stretch: "x", anchor: "center" }, { stretch: "both" }, { stretch: "y", pivot: "bottomleft" }])(
    "stores a placed rectangle so that it resolves back to where it is (%j)",
    (options) => {
      const placed = { x: 12, y: 7, w: 30, h: 20 };
      expect(resolveAnchoredRect(storeAnchoredRect(placed, parent, options), parent, options)).toEqual(placed);
    },
  );

  it("puts an item with anchor and pivot bottom at 0, 0 centred on the parent's bottom edge", () => {
    expect(anchoredPoint(0, 0, 20, 10, parent, "bottom", "bottom")).toEqual({ x: 40, y: 40 });
  });
});
