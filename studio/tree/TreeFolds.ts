import { signal } from "@preact/signals";

import type { Preferences } from "../shell/Preferences";
import { FOLDED_BY_DEFAULT, SECTION_ORDER } from "./treeSections";

/** The tree's fold map and tab, kept in the preferences at every change. */
export class TreeFolds {
  readonly folded;
  readonly tab;

  constructor(private readonly prefs: Preferences) {
    this.folded = signal<Record<string, boolean>>(prefs.treeFolded ?? Object.fromEntries(FOLDED_BY_DEFAULT.map((key) => [key, true])));
    this.tab = signal(prefs.treeGroup);
  }

  isFolded(key: string): boolean {
    return this.folded.value[key] === true;
  }

  setFolded(key: string, folded: boolean): void {
    if (this.isFolded(key) === folded) return;
    this.store({ ...this.folded.value, [key]: folded });
  }

  toggle(key: string): void {
    this.setFolded(key, !this.isFolded(key));
  }

  /** Folds every key of the map and every section. */
  foldAll(): void {
    const map: Record<string, boolean> = Object.fromEntries(Object.keys(this.folded.value).map((key) => [key, true]));
    for (const key of SECTION_ORDER) map[key] = true;
    this.store(map);
  }

  openAll(): void {
    this.store({});
  }

  setTab(tab: string): void {
    this.tab.value = tab;
    this.prefs.treeGroup = tab;
  }

  private store(map: Record<string, boolean>): void {
    this.folded.value = map;
    this.prefs.treeFolded = map;
  }
}
