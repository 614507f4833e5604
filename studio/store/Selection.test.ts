import { describe, expect, it } from "vitest";

import { sameSelection } from "./Selection";

describe("selection equality", () => {
  it("compares kinds and locating fields", () => {
    expect(sameSelection({ kind: "layer", windowId: "w", index: 1 }, { kind: "layer", windowId: "w", index: 1 })).toBe(true);
    expect(sameSelection({ kind: "layer", windowId: "w", index: 1 }, { kind: "layer", windowId: "w", index: 1, viewIndex: 0 })).toBe(false);
    expect(sameSelection({ kind: "layer", windowId: "w", index: 1 }, { kind: "button", windowId: "w", index: 1 })).toBe(false);
    expect(sameSelection({ kind: "gauge", id: "water" }, { kind: "state", id: "water" })).toBe(false);
    expect([sameSelection(null, null), sameSelection(null, { kind: "project" })]).toEqual([true, false]);
  });
});
