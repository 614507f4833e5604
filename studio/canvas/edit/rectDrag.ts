import type { Rect, Size } from "../../../engine/content/types";
import type { Point } from "../../../engine/runtime/layout/anchoredRect";
import type { DragMode } from "./handles";

const clamp = (value: number, low: number, high: number) => Math.max(low, Math.min(high, value));

/**
 * A rectangle dragged by (`dx`, `dy`) from `start`. A move shifts it (its corner kept inside `bounds`
 * when given); an edge or corner handle moves those edges while the opposite ones stay, never closer
 * than `min` to them, and the moved edges stay inside `bounds`.
 */
export function dragRect(start: Rect, mode: DragMode, dx: number, dy: number, min: number, bounds?: Size): Rect {
  if (mode === "move") {
    const x = start.x + dx;
    const y = start.y + dy;
    return bounds ? { ...start, x: clamp(x, 0, bounds.w), y: clamp(y, 0, bounds.h) } : { ...start, x, y };
  }
  let left = start.x;
  let top = start.y;
  let right = start.x + start.w;
  let bottom = start.y + start.h;
  if (mode.includes("w")) left = Math.min(Math.max(left + dx, bounds ? 0 : -Infinity), right - min);
  if (mode.includes("e")) right = Math.max(Math.min(right + dx, bounds ? bounds.w : Infinity), left + min);
  if (mode.includes("n")) top = Math.min(Math.max(top + dy, bounds ? 0 : -Infinity), bottom - min);
  if (mode.includes("s")) bottom = Math.max(Math.min(bottom + dy, bounds ? bounds.h : Infinity), top + min);
  return { x: left, y: top, w: right - left, h: bottom - top };
}

/** Keeps the dragged edges at least `min` from the opposite ones (after snapping has moved them). */
export function keepMinimum(rect: Rect, mode: DragMode, min: number): Rect {
  if (mode === "move") return rect;
  const right = rect.x + rect.w;
  const bottom = rect.y + rect.h;
  const w = Math.max(rect.w, min);
  const h = Math.max(rect.h, min);
  return { x: mode.includes("w") ? right - w : rect.x, y: mode.includes("n") ? bottom - h : rect.y, w, h };
}

const nearest = (value: number, step: number) => Math.round(value / step) * step;

/**
 * Puts a rectangle on a grid of `step`: a move carries its pivot point to the nearest grid point; a
 * resize carries each dragged edge to the nearest grid line, the opposite edges staying, and keeps it at
 * least one step wide and high.
 */
export function snapRect(rect: Rect, mode: DragMode, pivot: Point, step: number): Rect {
  if (mode === "move") {
    const px = rect.x + rect.w * pivot.x;
    const py = rect.y + rect.h * pivot.y;
    return { ...rect, x: rect.x + nearest(px, step) - px, y: rect.y + nearest(py, step) - py };
  }
  let left = rect.x;
  let top = rect.y;
  let right = rect.x + rect.w;
  let bottom = rect.y + rect.h;
  if (mode.includes("w")) left = Math.min(nearest(left, step), right - step);
  if (mode.includes("e")) right = Math.max(nearest(right, step), left + step);
  if (mode.includes("n")) top = Math.min(nearest(top, step), bottom - step);
  if (mode.includes("s")) bottom = Math.max(nearest(bottom, step), top + step);
  return { x: left, y: top, w: right - left, h: bottom - top };
}

/** Rounds to `decimals` places, without a negative zero. */
export function roundTo(value: number, decimals: number): number {
  const factor = 10 ** decimals;
  return Math.round(value * factor) / factor + 0;
}
