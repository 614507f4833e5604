import type { DialogueDoc } from "../../engine/content/types";
import type { StudioStore } from "../store/StudioStore";

/** The number an id ends in; ids without one sort after every numbered id. */
function trailingNumber(id: string): number {
  const match = /(\d+)$/.exec(id);
  return match ? Number(match[1]) : Number.POSITIVE_INFINITY;
}

/** By the number at the end of the id, keeping the order of equal keys (the sort is stable). */
export function dialoguesInIdOrder(dialogues: readonly DialogueDoc[]): DialogueDoc[] {
  return [...dialogues].sort((a, b) => {
    const x = trailingNumber(a.id);
    const y = trailingNumber(b.id);
    return x === y ? 0 : x < y ? -1 : 1;
  });
}

export function sortDialoguesById(store: StudioStore): void {
  const scene = store.scene;
  if (!scene) return;
  const sorted = dialoguesInIdOrder(scene.dialogues);
  if (sorted.every((dialogue, index) => dialogue === scene.dialogues[index])) return;
  store.edit("会話をID順に並べ替え", () => {
    scene.dialogues = sorted;
  });
}
