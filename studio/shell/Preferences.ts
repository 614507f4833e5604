// The editor's preferences in the page's local storage, all under "pokira." keys. A missing or unreadable
// value reads as its default, and a failed write (storage full, switched off) is ignored: preferences are
// a comfort, never a reason for a flow to fail.

export type Theme = "dark" | "light";

export interface PaneLayout {
  treeW: number;
  inspW: number;
  treeOpen: boolean;
  inspOpen: boolean;
}

export interface GridPrefs {
  show: boolean;
  snap: boolean;
  size: number;
}

export const DEFAULT_PANES: PaneLayout = { treeW: 240, inspW: 320, treeOpen: true, inspOpen: true };
export const DEFAULT_GRID: GridPrefs = { show: false, snap: true, size: 8 };
export const DEFAULT_TREE_GROUP = "basic";

/** A stored width or spacing counts only as a positive finite number. */
function positiveNumber(text: string | null, fallback: number): number {
  if (text === null || text.trim() === "") return fallback;
  const value = Number(text);
  return Number.isFinite(value) && value > 0 ? value : fallback;
}

export class Preferences {
  constructor(private readonly storage: Pick<Storage, "getItem" | "setItem"> | null) {}

  static fromWindow(): Preferences {
    try {
      return new Preferences(window.localStorage);
    } catch {
      return new Preferences(null);
    }
  }

  private read(key: string): string | null {
    try {
      return this.storage?.getItem(`pokira.${key}`) ?? null;
    } catch {
      return null;
    }
  }

  private write(key: string, value: string): void {
    try {
      this.storage?.setItem(`pokira.${key}`, value);
    } catch {
      // ignored: see the note at the top
    }
  }

  get theme(): Theme {
    return this.read("theme") === "light" ? "light" : "dark";
  }

  set theme(theme: Theme) {
    this.write("theme", theme);
  }

  get panes(): PaneLayout {
    return {
      treeW: positiveNumber(this.read("treeW"), DEFAULT_PANES.treeW),
      inspW: positiveNumber(this.read("inspW"), DEFAULT_PANES.inspW),
      treeOpen: this.read("treeOpen") !== "0",
      inspOpen: this.read("inspOpen") !== "0",
    };
  }

  /** The four pane keys are always written together. */
  set panes(layout: PaneLayout) {
    this.write("treeW", String(Math.round(layout.treeW)));
    this.write("inspW", String(Math.round(layout.inspW)));
    this.write("treeOpen", layout.treeOpen ? "1" : "0");
    this.write("inspOpen", layout.inspOpen ? "1" : "0");
  }

  get grid(): GridPrefs {
    return {
      show: this.read("gridShow") === "1",
      snap: this.read("gridSnap") !== "0",
      size: positiveNumber(this.read("gridSize"), DEFAULT_GRID.size),
    };
  }

  set grid(grid: GridPrefs) {
    this.write("gridShow", grid.show ? "1" : "0");
    this.write("gridSnap", grid.snap ? "1" : "0");
    this.write("gridSize", String(grid.size));
  }

  /** The tree's fold map, or null when none was stored (or it is not a JSON object). */
  get treeFolded(): Record<string, boolean> | null {
    const text = this.read("tree.folded");
    if (text === null) return null;
    try {
      const value: unknown = JSON.parse(text);
      if (typeof value !== "object" || value === null || Array.isArray(value)) return null;
      return Object.fromEntries(Object.entries(value).filter(([, folded]) => typeof folded === "boolean")) as Record<string, boolean>;
    } catch {
      return null;
    }
  }

  set treeFolded(map: Record<string, boolean>) {
    this.write("tree.folded", JSON.stringify(map));
  }

  get treeGroup(): string {
    return this.read("tree.group") ?? DEFAULT_TREE_GROUP;
  }

  set treeGroup(group: string) {
    this.write("tree.group", group);
  }
}

/** A typed grid spacing: rounded to an integer and at least 1; empty or not a number gives 1. */
export function gridSizeFromInput(text: string): number {
  const value = Number(text);
  if (text.trim() === "" || !Number.isFinite(value)) return 1;
  return Math.max(1, Math.round(value));
}
