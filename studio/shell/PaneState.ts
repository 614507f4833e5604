import { signal } from "@preact/signals";

import type { PaneLayout, Preferences } from "./Preferences";

export const PANE_MIN_WIDTH = 150;
export const PANE_MAX_WIDTH = 560;

export type PaneSide = "tree" | "insp";

/** The two side panes' widths and open states; every toggle and every ended splitter drag is stored. */
export class PaneState {
  readonly layout;

  constructor(private readonly prefs: Preferences) {
    this.layout = signal<PaneLayout>(prefs.panes);
  }

  isOpen(side: PaneSide): boolean {
    return side === "tree" ? this.layout.value.treeOpen : this.layout.value.inspOpen;
  }

  width(side: PaneSide): number {
    return side === "tree" ? this.layout.value.treeW : this.layout.value.inspW;
  }

  toggle(side: PaneSide): void {
    this.update(side, { open: !this.isOpen(side) });
    this.store();
  }

  /** During a splitter drag: opens the pane and sets its width, clamped; stored when the drag ends. */
  drag(side: PaneSide, width: number): void {
    this.update(side, { open: true, width: Math.min(PANE_MAX_WIDTH, Math.max(PANE_MIN_WIDTH, width)) });
  }

  store(): void {
    this.prefs.panes = this.layout.value;
  }

  private update(side: PaneSide, change: { open?: boolean; width?: number }): void {
    const layout = { ...this.layout.value };
    if (side === "tree") {
      layout.treeOpen = change.open ?? layout.treeOpen;
      layout.treeW = change.width ?? layout.treeW;
    } else {
      layout.inspOpen = change.open ?? layout.inspOpen;
      layout.inspW = change.width ?? layout.inspW;
    }
    this.layout.value = layout;
  }
}
