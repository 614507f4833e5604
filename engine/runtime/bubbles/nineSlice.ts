import type { Rect } from "../../content/types";
import type { BubblePart, BubblePiece, PartSizes } from "./bubblePieces";

/**
 * A bubble body of nine pictures over x, y, w, h, the corners at their size × k and the edges and the
 * centre stretched between them. Every edge is rounded to whole pixels so that neighbouring pieces
 * meet without a seam. Without all four corners there is no body.
 */
export function nineSlice(sizes: PartSizes, x: number, y: number, w: number, h: number, k: number): BubblePiece[] {
  const tl = sizes("tl");
  const tr = sizes("tr");
  const bl = sizes("bl");
  const br = sizes("br");
  if (!tl || !tr || !bl || !br) return [];
  const x0 = Math.round(x);
  const x1 = Math.round(x + tl.w * k);
  const x2 = Math.round(x + w - tr.w * k);
  const x3 = Math.round(x + w);
  const y0 = Math.round(y);
  const y1 = Math.round(y + tl.h * k);
  const y2 = Math.round(y + h - bl.h * k);
  const y3 = Math.round(y + h);
  const span = (left: number, top: number, right: number, bottom: number): Rect => ({
    x: left,
    y: top,
    w: Math.max(0, right - left),
    h: Math.max(0, bottom - top),
  });
  const pieces: BubblePiece[] = [];
  const add = (part: BubblePart, rect: Rect) => {
    if (part === "tl" || part === "tr" || part === "bl" || part === "br" || sizes(part)) pieces.push({ part, rect });
  };
  const middleW = x2 - x1 > 0;
  const middleH = y2 - y1 > 0;
  if (middleW && middleH) add("center", span(x1, y1, x2, y2));
  if (middleW) {
    add("top", span(x1, y0, x2, y1));
    add("bottom", span(x1, y2, x2, y3));
  }
  if (middleH) {
    add("left", span(x0, y1, x1, y2));
    add("right", span(x2, y1, x3, y2));
  }
  add("tl", span(x0, y0, x1, y1));
  add("tr", span(x2, y0, x3, y1));
  add("bl", span(x0, y2, x1, y3));
  add("br", span(x2, y2, x3, y3));
  return pieces;
}
