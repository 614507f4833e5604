import { describe, expect, it } from "vitest";

import { DEFAULT_GRID, DEFAULT_PANES, gridSizeFromInput, Preferences } from "./Preferences";

function storage(entries: Record<string, string>) {
  const map = new Map(Object.entries(entries));
  return { getItem: (key: string) => map.get(key) ?? null, setItem: (key: string, value: string) => void map.set(key, value), map };
}

describe("Preferences", () => {
  it.each([
    ["0", 240],
    ["-5", 240],
    ["abc", 240],
    ["", 240],
    ["Infinity", 240],
    ["300", 300],
    ["412.5", 412.5],
  ])("a stored tree width of %j reads as %d", (stored, width) => {
    expect(new Preferences(storage({ "pokira.treeW": stored })).panes.treeW).toBe(width);
  });

  it("reads every default from empty storage, and from storage that throws", () => {
    const throwing = { getItem: () => { throw new Error("denied"); }, setItem: () => { throw new Error("full"); } };
    for (const prefs of [new Preferences(storage({})), new Preferences(throwing), new Preferences(null)]) {
      expect(prefs.theme).toBe("dark");
      expect(prefs.panes).toEqual(DEFAULT_PANES);
      expect(prefs.grid).toEqual(DEFAULT_GRID);
      expect(prefs.treeFolded).toBeNull();
      expect(prefs.treeGroup).toBe("basic");
      prefs.panes = DEFAULT_PANES; // a failing write is ignored
    }
  });

  it("reads only the values it knows and keeps the others at their defaults", () => {
    const prefs = new Preferences(storage({
      "pokira.theme": "blue", "pokira.treeOpen": "no", "pokira.inspOpen": "0",
      "pokira.gridShow": "true", "pokira.gridSnap": "0", "pokira.gridSize": "-2", "pokira.tree.folded": "[1]",
    }));
    expect(prefs.theme).toBe("dark");
    expect(prefs.panes).toMatchObject({ treeOpen: true, inspOpen: false });
    expect(prefs.grid).toEqual({ show: false, snap: false, size: 8 });
    expect(prefs.treeFolded).toBeNull();
  });

  it("writes the four pane keys together", () => {
    const stored = storage({});
    new Preferences(stored).panes = { treeW: 201.6, inspW: 330, treeOpen: false, inspOpen: true };
    expect(Object.fromEntries(stored.map)).toEqual({ "pokira.treeW": "202", "pokira.inspW": "330", "pokira.treeOpen": "0", "pokira.inspOpen": "1" });
  });
});

describe("gridSizeFromInput", () => {
  it.each([["0", 1], ["2.6", 3], ["", 1], ["abc", 1], ["-4", 1], ["16", 16]])("%j is stored as %d", (text, size) => {
    expect(gridSizeFromInput(text)).toBe(size);
  });
});
