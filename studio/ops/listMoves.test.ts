import { describe, expect, it } from "vitest";

import { directTarget, gapTarget, stepTarget } from "./listMoves";

describe("reordering targets in a list of four", () => {
  it.each([
    ["gap before an earlier item", 2, 0, 0],
    ["gap after a later item is lowered by one", 0, 3, 2],
    ["gap at the end", 0, 4, 3],
    ["gap past the end is clamped", 1, 9, 3],
    ["gap equal to the source", 2, 2, undefined],
    ["gap right after the source", 2, 3, undefined],
    ["source out of range", 4, 0, undefined],
  ])("insertion point: %s", (_, from, gap, expected) => {
    expect(gapTarget(4, from, gap)).toBe(expected);
  });

  it.each([
    [0, 3, 3],
    [1, 1, undefined],
    [0, 4, undefined],
    [-1, 2, undefined],
  ])("direct index %i → %i", (from, to, expected) => {
    expect(directTarget(4, from, to)).toBe(expected);
  });

  it.each([
    [1, -1, 0],
    [3, 1, undefined],
    [0, -1, undefined],
  ])("step from %i by %i", (index, delta, expected) => {
    expect(stepTarget(4, index, delta)).toBe(expected);
  });
});
