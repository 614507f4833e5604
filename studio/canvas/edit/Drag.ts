import type { Size } from "../../../engine/content/types";
import type { Engine } from "../../../engine/runtime/Engine";
import type { StudioStore } from "../../store/StudioStore";

/** What an edit gesture works with: the preview engine, the documents and the surface it is drawn on. */
export interface EditContext {
  readonly engine: Engine;
  readonly store: StudioStore;
  /** The canvas in device pixels, the engine's viewport. */
  readonly viewport: Size;
  /** The grid step in virtual pixels that drags snap to; 0 while snapping is off. */
  readonly snapStep: number;
}

/**
 * One drag on the canvas. It keeps what it had at the press and recomputes the document from that on
 * every move, so a drag that comes back to its start leaves the document as it was.
 */
export interface Drag {
  /** The undo step's label. */
  readonly label: string;
  readonly cursor: string;
  /** A change made once as the drag opens, inside its step (a new vertex, a gauge's first rectangle). */
  begin?(): void;
  /** Writes the target for the pointer at a canvas point; the note to show, or null when the target is gone. */
  moveTo(x: number, y: number): string | null;
}
