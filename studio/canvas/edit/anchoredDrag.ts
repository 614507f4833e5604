import type { AnchoredRectFields, Rect, Size } from "../../../engine/content/types";
import { anchorPoint, resolveAnchoredRect, storeAnchoredRect } from "../../../engine/runtime/layout/anchoredRect";
import type { DragMode } from "./handles";
import { dragRect, keepMinimum, roundTo, snapRect } from "./rectDrag";

/** How an item's own units map into the virtual screen: virtual = offset + value × scale, per axis. */
export interface ItemSpace {
  offsetX: number;
  offsetY: number;
  scaleX: number;
  scaleY: number;
}

export const VIRTUAL_SPACE: ItemSpace = { offsetX: 0, offsetY: 0, scaleX: 1, scaleY: 1 };

/** A rectangle stored against a parent with anchor, pivot and stretch, as a drag sees it at the press. */
export interface AnchoredItem {
  stored: Rect;
  parent: Size;
  fields: AnchoredRectFields;
  space: ItemSpace;
  /** Smallest width and height while resizing, in item units. */
  min: number;
  /** The moved corner or edges stay inside the parent. */
  clampToParent?: boolean;
  decimals: number;
}

/**
 * The stored rectangle after a drag of (`dx`, `dy`) item units: resolved as drawn, moved or resized,
 * snapped on the virtual grid when `snapStep` is positive, and stored back in the item's anchored form.
 */
export function dragAnchored(item: AnchoredItem, mode: DragMode, dx: number, dy: number, snapStep: number): Rect {
  const start = resolveAnchoredRect(item.stored, item.parent, item.fields);
  let rect = dragRect(start, mode, dx, dy, item.min, item.clampToParent ? item.parent : undefined);
  const { space } = item;
  if (snapStep > 0 && space.scaleX > 0 && space.scaleY > 0) {
    const virtual = {
      x: space.offsetX + rect.x * space.scaleX,
      y: space.offsetY + rect.y * space.scaleY,
      w: rect.w * space.scaleX,
      h: rect.h * space.scaleY,
    };
    const snapped = snapRect(virtual, mode, anchorPoint(item.fields.pivot), snapStep);
    rect = {
      x: (snapped.x - space.offsetX) / space.scaleX,
      y: (snapped.y - space.offsetY) / space.scaleY,
      w: snapped.w / space.scaleX,
      h: snapped.h / space.scaleY,
    };
    // The minimum holds over the grid: a step coarser than it must not shrink the item below it.
    rect = keepMinimum(rect, mode, item.min);
  }
  const stored = storeAnchoredRect(rect, item.parent, item.fields);
  return { x: roundTo(stored.x, item.decimals), y: roundTo(stored.y, item.decimals), w: roundTo(stored.w, item.decimals), h: roundTo(stored.h, item.decimals) };
}
