import { describe, expect, it } from "vitest";

import { restoreRecord } from "./restoreInPlace";

describe("restoring a snapshot into live data", () => {
  it("keeps objects and arrays of the same kind, replaces those whose kind changed, and drops missing keys", () => {
    const kept = { x: 1 };
    const first = { x: 0 };
    const list = [first, { y: 2 }, 3];
    const turned = { a: 1 };
    const live: Record<string, unknown> = { kept, list, turned, nulled: null, gone: "x", text: "old" };
    const snapshot = JSON.parse(JSON.stringify({ kept: { x: 5 }, list: [{ x: 6 }], turned: [1, 2], nulled: { b: 1 }, text: { c: 1 } }));
    restoreRecord(live, snapshot);
    expect(live).toEqual(snapshot);
    expect(live.kept).toBe(kept);
    expect(live.list).toBe(list);
    expect(list[0]).toBe(first);
    expect(live.turned).not.toBe(turned);
    expect("gone" in live).toBe(false);
  });
});
