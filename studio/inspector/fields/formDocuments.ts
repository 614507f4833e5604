import type { Selection } from "../../store/Selection";
import type { StudioStore } from "../../store/StudioStore";

/**
 * The one document a field of the selected thing's form writes to: the active scene for its scene's
 * entities and for parts of its windows, the project for parts of common windows. Other forms (the
 * project's, the common UI's) may reach into several documents and name none.
 */
export function formDocuments(store: StudioStore, selection: Selection): readonly object[] | undefined {
  const scene = store.scene;
  switch (selection.kind) {
    case "scene":
    case "command":
    case "action":
    case "reaction":
    case "dialogue":
      return scene ? [scene] : undefined;
    case "window":
    case "view":
    case "slider":
    case "layer":
    case "group":
    case "hotspot":
    case "button":
      if (store.isCommonWindow(selection.windowId)) return [store.project];
      return scene ? [scene] : undefined;
    default:
      return undefined;
  }
}
