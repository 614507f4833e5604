import type { Selection } from "./Selection";
import type { SnapshotText } from "./SnapshotTexts";

/** Which documents a step's snapshot covers. */
export type EditScope = "project" | "scene" | "all";

/**
 * One undo or redo step: the JSON texts of the covered documents as they were before the change. The
 * scene array is kept as one text per scene so that the scenes a step did not touch share their text with
 * the neighbouring steps instead of holding another copy (see `SnapshotTexts`).
 */
export type HistoryEntry = (
  | { label: string; scope: "project"; project: SnapshotText }
  | { label: string; scope: "scene"; index: number; scene: SnapshotText }
  | { label: string; scope: "all"; project: SnapshotText; scenes: readonly SnapshotText[] }
) & {
  reveal: Reveal;
  /** When the step was made (ms since the epoch); an undo's counterpart keeps the step's time. */
  at: number;
};

/** Where the change was made: undo and redo show that scene and select that thing again. */
export interface Reveal {
  /** The scene shown when the step was made. */
  sceneId: string | undefined;
  selection: Selection | null;
}
