import type { Rect } from "../../../engine/content/types";

/** What a press on a rectangle grabs: the whole of it, or one of its eight edge and corner handles. */
export type DragMode = "move" | "n" | "s" | "e" | "w" | "ne" | "nw" | "se" | "sw";

export type ResizeHandle = Exclude<DragMode, "move">;

/** Distance from an edge that still grabs that edge (in the space of the rectangle it is measured on). */
export const HANDLE_MARGIN = 14;

/**
 * The handle under a point: within `margin` of a top or bottom edge and of a left or right edge a corner,
 * within `margin` of one edge that edge, elsewhere inside `move`, and beyond the margin outside nothing.
 */
export function handleAt(rect: Rect, x: number, y: number, margin = HANDLE_MARGIN): DragMode | null {
  if (x < rect.x - margin || x > rect.x + rect.w + margin || y < rect.y - margin || y > rect.y + rect.h + margin) return null;
  const top = Math.abs(y - rect.y) <= margin;
  const bottom = !top && Math.abs(y - (rect.y + rect.h)) <= margin;
  const left = Math.abs(x - rect.x) <= margin;
  const right = !left && Math.abs(x - (rect.x + rect.w)) <= margin;
  const vertical = top ? "n" : bottom ? "s" : "";
  const horizontal = left ? "w" : right ? "e" : "";
  const handle = vertical + horizontal;
  if (handle !== "") return handle as ResizeHandle;
  const inside = x >= rect.x && x <= rect.x + rect.w && y >= rect.y && y <= rect.y + rect.h;
  return inside ? "move" : null;
}

const RESIZE_CURSORS: Readonly<Record<ResizeHandle, string>> = {
  n: "ns-resize",
  s: "ns-resize",
  e: "ew-resize",
  w: "ew-resize",
  ne: "nesw-resize",
  sw: "nesw-resize",
  nw: "nwse-resize",
  se: "nwse-resize",
};

/** The page cursor while a handle is hovered or dragged. */
export function handleCursor(mode: DragMode): string {
  return mode === "move" ? "grabbing" : RESIZE_CURSORS[mode];
}
