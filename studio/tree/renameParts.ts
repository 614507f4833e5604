import type { StudioStore } from "../store/StudioStore";

const RENAMED = "名前を変更";

/**
 * Sets the name a row shows, as one step. An empty or blank text changes nothing. Project-level things
 * change only the project document.
 */
export function renameWith(store: StudioStore, text: string, apply: (name: string) => void, scope: "project" | "all" = "all"): void {
  const name = text.trim();
  if (name === "") return;
  store.edit(RENAMED, () => apply(name), scope);
}
