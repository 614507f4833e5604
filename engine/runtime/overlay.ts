import type { UiAction } from "../content/types";

/** A panel the engine draws over the game: one of the project's dialogs, or a yes/no question. */
export type Overlay =
  | { kind: "dialog"; id: string }
  /** `onYes` is what "yes" runs; none for the studio's preview, whose "yes" only closes it. */
  | { kind: "confirm"; message: string; onYes: UiAction | null };
