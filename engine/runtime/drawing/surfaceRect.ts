import type { Rect } from "../../content/types";
import type { CanvasFit } from "../layout/windowFit";

/** A rectangle of a window's canvas on the surface. */
export function canvasRectOnSurface(fit: CanvasFit, rect: Rect): Rect {
  return { x: fit.offsetX + rect.x * fit.scale, y: fit.offsetY + rect.y * fit.scale, w: rect.w * fit.scale, h: rect.h * fit.scale };
}

/** The same rectangle with each edge on a whole pixel, so that pictures do not shimmer as they move. */
export function snappedToPixels(rect: Rect): Rect {
  const x = Math.round(rect.x);
  const y = Math.round(rect.y);
  return { x, y, w: Math.round(rect.x + rect.w) - x, h: Math.round(rect.y + rect.h) - y };
}
