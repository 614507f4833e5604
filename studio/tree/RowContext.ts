import type { Layer, WindowDoc } from "../../engine/content/types";
import type { ProjectRecordings } from "../recording/ProjectRecordings";
import type { StudioStore } from "../store/StudioStore";

/** What the running preview tells the tree; answers are absent until the preview runs. */
export interface PreviewFacts {
  /** False for a window the preview does not show now. */
  windowShown(window: WindowDoc): boolean;
  /** The index of the variant the preview shows for a layer. */
  variantShown(layer: Layer): number;
  /** The picture's address, for a thumbnail. */
  pictureUrl(assetId: string): string | undefined;
}

export interface RowContext {
  store: StudioStore;
  isFolded(key: string): boolean;
  facts: PreviewFacts;
  /** Asks the author first; `remove` runs only on yes. */
  confirmRemove(name: string, remove: () => void): void;
  /** The project's recordings, which live in its folder rather than in its documents. */
  recordings: ProjectRecordings;
  /** Play mode, with its recording tab on the recording `name`. */
  openRecording(name: string): void;
  /** A change a row started in the project folder failed: the author is told why. */
  fail(error: unknown): void;
}
