import type { BubbleLook, Rect, TailSide } from "../../content/types";
import { numberOr } from "../../sim/jsonValues";
import type { BubblePart, BubblePiece, PartSizes } from "./bubblePieces";

const TAIL_PARTS: Record<TailSide, BubblePart> = { down: "tailDown", up: "tailUp", left: "tailLeft", right: "tailRight" };
const FALLBACK_SEAM = 4;

/** Between `low` and `high`; a bubble too small for both keeps the tail at `high`. */
const keepBetween = (value: number, low: number, high: number) => Math.min(high, Math.max(low, value));

/**
 * The tail on one side of a bubble, at `position` 0..1 along that side but clear of the corner pictures,
 * reaching `tailGap` into the bubble. A patch of the centre picture goes first, over the bubble's border
 * where the tail joins it, so that the border does not cut the tail off.
 */
export function bubbleTail(look: BubbleLook, sizes: PartSizes, side: TailSide, position: number, bubble: Rect, k: number): BubblePiece[] {
  const part = TAIL_PARTS[side];
  const picture = sizes(part);
  if (!picture) return [];
  const scale = k * numberOr(look.tailScale, 1);
  const tw = picture.w * scale;
  const th = picture.h * scale;
  const p = Math.min(1, Math.max(0, Number.isFinite(position) ? position : 0.5));
  const gap = numberOr(look.tailGap, 0) * k;
  const tl = sizes("tl") ?? { w: 0, h: 0 };
  const tr = sizes("tr") ?? { w: 0, h: 0 };
  const bl = sizes("bl") ?? { w: 0, h: 0 };
  const seam = Math.min(tl.w * k || FALLBACK_SEAM, 4 * k + 1);
  const right = bubble.x + bubble.w;
  const bottom = bubble.y + bubble.h;
  let tail: Rect;
  let patch: Rect;
  if (side === "down" || side === "up") {
    const x = keepBetween(bubble.x + (bubble.w - tw) * p, bubble.x + tl.w * k, right - tr.w * k - tw);
    tail = { x, y: side === "down" ? bottom - gap : bubble.y - th + gap, w: tw, h: th };
    patch = { x, y: side === "down" ? bottom - seam : bubble.y, w: tw, h: seam };
  } else {
    const y = keepBetween(bubble.y + (bubble.h - th) * p, bubble.y + tl.h * k, bottom - bl.h * k - th);
    tail = { x: side === "left" ? bubble.x - tw + gap : right - gap, y, w: tw, h: th };
    patch = { x: side === "left" ? bubble.x : right - seam, y, w: seam, h: th };
  }
  const center = sizes("center");
  const pieces: BubblePiece[] = [];
  if (center && center.w > 0 && center.h > 0) pieces.push({ part: "center", rect: patch });
  pieces.push({ part, rect: tail });
  return pieces;
}
