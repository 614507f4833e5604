import { saveOrShow } from "./flows/contentFlows";
import type { StudioApp } from "./StudioApp";
import { isTextEntry } from "./textEntry";

/** The action a key press stands for, or null; exported for the tree's own F2 (rename) to defer to. */
export function shortcutOf(event: KeyboardEvent): "undo" | "redo" | "save" | "tree" | "insp" | "search" | "duplicate" | "remove" | "find" | null {
  const command = event.ctrlKey || event.metaKey;
  const key = event.key.toLowerCase();
  if (command && event.shiftKey && key === "f") return "search";
  if (command && key === "z") return event.shiftKey ? "redo" : "undo";
  if (command && key === "y") return "redo";
  if (command && key === "s") return "save";
  if (command && key === "d") return "duplicate";
  if (command && key === "f") return "find";
  if (!command && event.key === "Delete") return "remove";
  if (!command && event.key === "F1") return "tree";
  if (!command && event.key === "F2") return "insp";
  return null;
}

export function bindShortcuts(app: StudioApp): () => void {
  const onKey = (event: KeyboardEvent) => {
    if (app.phase.value !== "editor" || isTextEntry(event.target)) return;
    const action = shortcutOf(event);
    if (action === null) return;
    event.preventDefault();
    switch (action) {
      case "undo":
        return app.studio.undo();
      case "redo":
        return app.studio.redo();
      case "save":
        return saveOrShow(app);
      case "tree":
        return app.panes.toggle("tree");
      case "insp":
        return app.panes.toggle("insp");
      case "search":
        return app.openSidePane("search");
      case "duplicate":
        return app.selectedRow?.duplicate?.();
      case "remove":
        return app.selectedRow?.remove?.();
      case "find":
        app.sidePane.value = null;
        if (!app.panes.isOpen("tree")) app.panes.toggle("tree");
        return requestAnimationFrame(() => document.querySelector<HTMLInputElement>(".tree-filter input")?.focus());
    }
  };
  window.addEventListener("keydown", onKey);
  return () => window.removeEventListener("keydown", onKey);
}
