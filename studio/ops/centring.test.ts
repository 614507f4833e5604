import { describe, expect, it } from "vitest";
import type { AnchorName, Stretch } from "../../engine/content/types";
import { anchorPoints, resolveAnchoredRect } from "../../engine/runtime/layout/anchoredRect";
import { centred } from "./centring";

const NAMES = Object.keys(anchorPoints) as AnchorName[];
const PARENT = { w: 1920, h: 1080 };
const STORED = { x: 130, y: -40, w: 600, h: 300 };

const drawn = (placed: ReturnType<typeof centred>) =>
  resolveAnchoredRect({ x: placed.x, y: placed.y, w: placed.w ?? STORED.w, h: placed.h ?? STORED.h }, PARENT, placed);

describe("centring", () => {
  const every = NAMES.flatMap((anchor) => NAMES.map((pivot) => [anchor, pivot] as const));

  it.each(every)("anchor %s, pivot %s: drawn centred, and left to right only keeps the drawn top", (anchor, pivot) => {
    const item = { anchor, pivot, ...STORED };
    const before = resolveAnchoredRect(STORED, PARENT, item);
    const both = drawn(centred(item, false));
    expect(both.x + both.w / 2).toBeCloseTo(960, 9);
    expect(both.y + both.h / 2).toBeCloseTo(540, 9);
    const across = drawn(centred(item, true));
    expect(across.x + across.w / 2).toBeCloseTo(960, 9);
    expect(across.y).toBeCloseTo(before.y, 9);
  });

  it.each<[Stretch, boolean]>([
    ["x", false],
    ["y", false],
    ["both", false],
    ["x", true],
  ])("a part stretched %s gets even margins on that axis (left to right only: %s)", (stretch, horizontal) => {
    const item = { stretch, ...STORED, w: 200 };
    const placed = drawn(centred(item, horizontal));
    expect(placed.x + placed.w / 2).toBeCloseTo(960, 9);
    if (!horizontal) expect(placed.y + placed.h / 2).toBeCloseTo(540, 9);
  });
});
