// What the inspector asks of the preview, which the canvas provides once its engine runs. Until then
// (and on test pages without a preview) the requests do nothing.

import type { ManifestRecord, Size } from "../../engine/content/types";

export interface PreviewLink {
  /** Loads the project's sounds again, defeating the cache, after a sound file changed. */
  reloadSounds?(): void;
  /** Shows the project's pictures again from a fresh manifest, after pictures came in. */
  reloadPictures?(manifest: ManifestRecord[]): void;
  /** Sets the preview engine's volume of one sound at once. */
  setSoundVolume?(id: string, gain: number): void;
  /** The frame the preview draws for a group (index `index` of the window or its view), in window-canvas units. */
  groupFrame?(windowId: string, viewIndex: number | undefined, index: number): Size | undefined;
}

export const previewLink: PreviewLink = {};
