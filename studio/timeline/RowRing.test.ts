import { describe, expect, it } from "vitest";
import { RowRing } from "./RowRing";

const row = (seq: number) => ({ seq, at: seq, kind: "action" as const, text: `#${seq}` });

describe("RowRing", () => {
  it.each([
    [3, 2, [0, 1]],
    [3, 3, [0, 1, 2]],
    [3, 7, [4, 5, 6]],
  ])("of %i slots after %i rows keeps the newest, oldest first", (capacity, pushed, kept) => {
    const ring = new RowRing(capacity);
    for (let seq = 0; seq < pushed; seq++) ring.push(row(seq));
    expect(ring.toArray().map((each) => each.seq)).toEqual(kept);
    expect(ring.size).toBe(kept.length);
  });

  it("starts again empty after clear", () => {
    const ring = new RowRing(2);
    for (let seq = 0; seq < 5; seq++) ring.push(row(seq));
    ring.clear();
    ring.push(row(9));
    expect(ring.toArray().map((each) => each.seq)).toEqual([9]);
  });
});
