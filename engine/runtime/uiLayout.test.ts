import { describe, expect, it } from "vitest";
import { slotAt, textLookOf, type UILayout } from "./uiLayout";

describe("slotAt", () => {
  const layout: UILayout = {
    pieces: [],
    slots: [
      { key: "under", rect: { x: 0, y: 0, w: 100, h: 100 }, hit: { do: "backdrop" } },
      { key: "wall", rect: { x: 10, y: 10, w: 50, h: 50 }, hit: { do: "backdrop" }, blocking: true },
      { key: "over", rect: { x: 20, y: 20, w: 10, h: 10 }, hit: { do: "close" } },
    ],
  };

  it.each([
    ["the last slot containing the point", 25, 25, "over"],
    ["the right and bottom edges as inside", 30, 30, "over"],
    ["nothing where a blocking slot is topmost", 15, 15, undefined],
    ["a slot below when the blocking one misses", 80, 80, "under"],
    ["nothing outside every slot", 101, 50, undefined],
  ])("answers %s", (_, x, y, key) => {
    expect(slotAt(layout, x, y)?.key).toBe(key);
  });
});

describe("textLookOf", () => {
  it("gives each text look its size and colour, and the label look to the others", () => {
    expect([textLookOf("title"), textLookOf("note"), textLookOf("buttonOn"), textLookOf("knob")]).toEqual([
      { size: 32, color: "#eaf4f5" },
      { size: 20, color: "#9fb3b5" },
      { size: 24, color: "#f2fbfc" },
      { size: 24, color: "#dfeaea" },
    ]);
  });
});
