import type { Rect, Size, WindowDoc } from "../../../engine/content/types";
import type { Point } from "../../../engine/runtime/layout/anchoredRect";
import { contentOf, type ViewContent } from "../../../engine/runtime/layout/ViewSelection";
import { findBox, type Box } from "../../ops/box";
import type { ItemSpace } from "./anchoredDrag";
import type { EditContext } from "./Drag";

/** Where a part of a window lives, found again on every move so that a vanished part ends the drag. */
export interface PartLocation {
  windowId: string;
  viewIndex?: number;
  index: number;
}

export interface PartFrame {
  window: WindowDoc;
  box: Box;
  view: ViewContent;
  canvas: Size;
}

export function partFrame(context: EditContext, at: PartLocation): PartFrame | undefined {
  const place = findBox(context.store, at.windowId, at.viewIndex);
  if (!place) return undefined;
  return { window: place.window, box: place.box, view: contentOf(place.box), canvas: { ...place.window.canvas } };
}

/** The window's canvas inside the virtual screen, for snapping parts to the screen's grid. */
export function canvasSpace(context: EditContext, window: WindowDoc): ItemSpace {
  const fit = context.engine.windowFitVirtual(window);
  return { offsetX: fit.offsetX, offsetY: fit.offsetY, scaleX: fit.scale, scaleY: fit.scale };
}

/** Canvas pixels per window-canvas unit on the surface. */
export function surfaceScale(context: EditContext, window: WindowDoc): number {
  return context.engine.windowFit(window, context.viewport).scale;
}

/**
 * How far a point of a part drawn at `box` must move, in window-canvas units, for its `pivot` point to
 * sit on the nearest grid line of the virtual screen; nothing to move while snapping is off.
 */
export function snapShift(context: EditContext, window: WindowDoc, box: Rect, pivot: Point): Point {
  const step = context.snapStep;
  const space = canvasSpace(context, window);
  if (!(step > 0) || !(space.scaleX > 0)) return { x: 0, y: 0 };
  const vx = space.offsetX + (box.x + box.w * pivot.x) * space.scaleX;
  const vy = space.offsetY + (box.y + box.h * pivot.y) * space.scaleY;
  return { x: (Math.round(vx / step) * step - vx) / space.scaleX, y: (Math.round(vy / step) * step - vy) / space.scaleY };
}
