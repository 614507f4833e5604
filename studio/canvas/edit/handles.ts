import type { Rect } from "../../../engine/content/types";

/** What a press on a rectangle grabs: the whole of it, or one of its eight edge and corner handles. */
export type DragMode = "move" | "n" | "s" | "e" | "w" | "ne" | "nw" | "se" | "sw";

export type ResizeHandle = Exclude<DragMode, "move">;

/** Distance from an edge that still grabs that edge (in the space of the rectangle it is measured on). */
export const HANDLE_MARGIN = 14;

/**
 * The handle under a point: near a top or bottom edge and a left or right edge a corner, near one edge
 * that edge, elsewhere inside `move`, and beyond the margin outside nothing. The margin shrinks with the
 * rectangle so that the handles of each side never cover more than a third of it: a thin bar or a small
 * button keeps a place that moves it, and of two edges within reach the nearer one is grabbed.
 */
export function handleAt(rect: Rect, x: number, y: number, margin = HANDLE_MARGIN): DragMode | null {
  const reachX = Math.min(margin, Math.abs(rect.w) / 3);
  const reachY = Math.min(margin, Math.abs(rect.h) / 3);
  if (x < rect.x - reachX || x > rect.x + rect.w + reachX || y < rect.y - reachY || y > rect.y + rect.h + reachY) return null;
  const vertical = nearerEdge(y - rect.y, rect.y + rect.h - y, reachY, "n", "s");
  const horizontal = nearerEdge(x - rect.x, rect.x + rect.w - x, reachX, "w", "e");
  const handle = vertical + horizontal;
  return handle !== "" ? (handle as ResizeHandle) : "move";
}

/** The edge within `reach` of the point, the nearer of the two when both are, or "" for neither. */
function nearerEdge(fromLow: number, fromHigh: number, reach: number, low: string, high: string): string {
  const toLow = Math.abs(fromLow);
  const toHigh = Math.abs(fromHigh);
  if (toLow > reach && toHigh > reach) return "";
  return toLow <= toHigh ? low : high;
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
