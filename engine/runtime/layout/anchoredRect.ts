import type { AnchoredRectFields, AnchorName, Rect, Size } from "../../content/types";

export interface Point {
  x: number;
  y: number;
}

/** Each anchor or pivot name as fractions of the parent's (or the item's own) width and height. */
export const anchorPoints: Readonly<Record<AnchorName, Readonly<Point>>> = {
  topleft: { x: 0, y: 0 },
  top: { x: 0.5, y: 0 },
  topright: { x: 1, y: 0 },
  left: { x: 0, y: 0.5 },
  center: { x: 0.5, y: 0.5 },
  right: { x: 1, y: 0.5 },
  bottomleft: { x: 0, y: 1 },
  bottom: { x: 0.5, y: 1 },
  bottomright: { x: 1, y: 1 },
};

/** An absent name, or one that documents should not hold, means the top-left corner. */
export function anchorPoint(name: string | undefined): Readonly<Point> {
  return name !== undefined && Object.hasOwn(anchorPoints, name) ? anchorPoints[name as AnchorName] : anchorPoints.topleft;
}

const stretchesX = (options: AnchoredRectFields) => options.stretch === "x" || options.stretch === "both";
const stretchesY = (options: AnchoredRectFields) => options.stretch === "y" || options.stretch === "both";

/**
 * A stored rectangle placed in its parent. Per axis, unstretched: the edge is at parent × anchor +
 * position − size × pivot. Stretched: position and size are the margins to the two sides.
 */
export function resolveAnchoredRect(stored: Rect, parent: Size, options: AnchoredRectFields): Rect {
  const anchor = anchorPoint(options.anchor);
  const pivot = anchorPoint(options.pivot);
  const w = stretchesX(options) ? Math.max(0, parent.w - stored.x - stored.w) : stored.w;
  const h = stretchesY(options) ? Math.max(0, parent.h - stored.y - stored.h) : stored.h;
  return {
    x: stretchesX(options) ? stored.x : parent.w * anchor.x + stored.x - w * pivot.x,
    y: stretchesY(options) ? stored.y : parent.h * anchor.y + stored.y - h * pivot.y,
    w,
    h,
  };
}

/** The inverse of `resolveAnchoredRect`: what to store so that `rect` comes out where it is now. */
export function storeAnchoredRect(rect: Rect, parent: Size, options: AnchoredRectFields): Rect {
  const anchor = anchorPoint(options.anchor);
  const pivot = anchorPoint(options.pivot);
  return {
    x: stretchesX(options) ? rect.x : rect.x - parent.w * anchor.x + rect.w * pivot.x,
    y: stretchesY(options) ? rect.y : rect.y - parent.h * anchor.y + rect.h * pivot.y,
    w: stretchesX(options) ? parent.w - rect.x - rect.w : rect.w,
    h: stretchesY(options) ? parent.h - rect.y - rect.h : rect.h,
  };
}

/** The top-left corner of a `w` × `h` item stored at `x`, `y` with anchor and pivot. */
export function anchoredPoint(
  x: number,
  y: number,
  w: number,
  h: number,
  parent: Size,
  anchor?: AnchorName,
  pivot?: AnchorName,
): Point {
  const a = anchorPoint(anchor);
  const v = anchorPoint(pivot);
  return { x: parent.w * a.x + x - w * v.x, y: parent.h * a.y + y - h * v.y };
}
