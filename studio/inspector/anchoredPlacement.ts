// Changing an item's anchor or pivot without moving it on its parent.

import type { AnchoredRectFields, AnchorName, Rect, Size, Stretch } from "../../engine/content/types";
import { anchorPoint, resolveAnchoredRect } from "../../engine/runtime/layout/anchoredRect";
import { roundTo } from "./scrub";

export interface Placement extends AnchoredRectFields {
  x: number;
  y: number;
  /** Absent for items sized by their picture; `size` then gives the drawn size. */
  w?: number;
  h?: number;
}

const stretchesX = (stretch: string | undefined) => stretch === "x" || stretch === "both";
const stretchesY = (stretch: string | undefined) => stretch === "y" || stretch === "both";

/**
 * The stored values that keep the drawn rectangle where it is under the new anchor and stretch. A
 * stretched axis stores its two margins; a free axis its position, keeping its size (written only when
 * the item has one).
 */
export function reanchored(item: Placement, size: Size, parent: Size, anchor: AnchorName, stretch: Stretch | undefined, decimals: number): Placement {
  const stored: Rect = { x: item.x, y: item.y, w: item.w ?? size.w, h: item.h ?? size.h };
  const drawn = resolveAnchoredRect(stored, parent, item);
  const at = anchorPoint(anchor);
  const pivot = anchorPoint(item.pivot);
  const next: Placement = { ...item, anchor, stretch };
  if (stretch === undefined) delete next.stretch;
  if (stretchesX(stretch)) {
    next.x = roundTo(drawn.x, decimals);
    next.w = roundTo(parent.w - drawn.x - drawn.w, decimals);
  } else {
    next.x = roundTo(drawn.x - parent.w * at.x + drawn.w * pivot.x, decimals);
    if (item.w !== undefined || stretchesX(item.stretch)) next.w = roundTo(drawn.w, decimals);
  }
  if (stretchesY(stretch)) {
    next.y = roundTo(drawn.y, decimals);
    next.h = roundTo(parent.h - drawn.y - drawn.h, decimals);
  } else {
    next.y = roundTo(drawn.y - parent.h * at.y + drawn.h * pivot.y, decimals);
    if (item.h !== undefined || stretchesY(item.stretch)) next.h = roundTo(drawn.h, decimals);
  }
  return next;
}

/** On each free axis the position moves by the size times the change of the pivot fraction. */
export function repivoted(item: Placement, size: Size, pivot: AnchorName, decimals: number): Placement {
  const before = anchorPoint(item.pivot);
  const after = anchorPoint(pivot);
  const w = item.w ?? size.w;
  const h = item.h ?? size.h;
  return {
    ...item,
    pivot,
    x: stretchesX(item.stretch) ? item.x : roundTo(item.x + w * (after.x - before.x), decimals),
    y: stretchesY(item.stretch) ? item.y : roundTo(item.y + h * (after.y - before.y), decimals),
  };
}
