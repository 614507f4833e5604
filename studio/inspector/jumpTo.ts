import type { Selection } from "../store/Selection";
import type { StudioStore } from "../store/StudioStore";

/** Opens an entity from a field's arrow button: a scene becomes the active scene, anything else is selected. */
export function jumpTo(store: StudioStore, target: Selection): void {
  if (target.kind === "scene" && target.index !== undefined) {
    store.selectScene(target.index);
    store.setSelection({ kind: "scene", index: target.index });
    return;
  }
  store.setSelection(target);
}
