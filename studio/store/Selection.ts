// What the tree, the canvas and the inspector have picked. Plain data, so that it can be compared by text
// and survive undo (a restored document keeps the selection pointing at the same place).

export type ProjectEntityKind = "gauge" | "state" | "flag" | "param" | "setting" | "difficulty" | "audio" | "dialog";

export type SceneEntityKind = "command" | "action" | "reaction" | "dialogue";

export type BoxPartKind = "layer" | "group" | "hotspot" | "button";

export type Selection =
  | { kind: "project" | "ui" | "confirm" }
  | { kind: "scene"; index?: number }
  | { kind: ProjectEntityKind | SceneEntityKind; id: string }
  | { kind: "window"; windowId: string }
  | { kind: "view" | "slider"; windowId: string; index: number }
  | { kind: BoxPartKind; windowId: string; index: number; viewIndex?: number };

export function sameSelection(a: Selection | null, b: Selection | null): boolean {
  if (a === null || b === null) return a === b;
  return a.kind === b.kind && JSON.stringify(a) === JSON.stringify(b);
}

/** A part of a window or of one of its views; `viewIndex` stays out of the record for the window's own parts. */
export function partSelection(kind: BoxPartKind, windowId: string, index: number, viewIndex?: number): Selection {
  return viewIndex === undefined ? { kind, windowId, index } : { kind, windowId, index, viewIndex };
}
