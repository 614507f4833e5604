/** What a form asks of the picture picker; `onPick` gets the id, or null for "draw nothing". */
export interface PictureRequest {
  /** The part being edited, whose matching file names come first; may be empty. */
  part: string;
  windowId?: string;
  /** Asset groups that count besides the common ones; the active scene's when absent. */
  groups?: readonly string[];
  current?: string;
  onPick(id: string | null): void;
}

/** What a form asks of the audio picker; `onPick` gets a path relative to the project folder. */
export interface AudioRequest {
  current?: string;
  /** Paths already registered as sound sources. */
  taken: readonly string[];
  onPick(path: string): void;
}
