import type { BubbleLook, Rect, Size, TailSide } from "../../content/types";
import { isFiniteNumber, numberOr } from "../../sim/jsonValues";
import type { Point } from "../layout/anchoredRect";
import type { BubblePiece, PartSizes } from "./bubblePieces";
import { bubbleTail } from "./bubbleTail";
import { nineSlice } from "./nineSlice";

/** A bubble's line as rasterized, in surface pixels, and how many lines it has. */
export interface BubbleText extends Size {
  lines: number;
}

/** Where a bubble goes: its top-left corner, its tail's side and place along it, the size scale k. */
export interface BubblePlacement extends Point {
  tail: TailSide;
  tailPos: number;
  k: number;
}

export interface BubbleLayout {
  rect: Rect;
  /** In drawing order: the body, then the tail with its patch. */
  pieces: BubblePiece[];
  /** The text's top-left corner. */
  text: Point;
}

const DEFAULT_PAD_X = 16;
const DEFAULT_PAD_Y = 8;

const scaled = (value: unknown, k: number) => (isFiniteNumber(value) && value > 0 ? value * k : undefined);

/** The width a bubble's text wraps at so that the bubble's `maxW` holds it, in unscaled pixels; none without `maxW`. */
export function bubbleTextWidth(look: BubbleLook): number | undefined {
  const maxW = scaled(look.maxW, 1);
  return maxW === undefined ? undefined : Math.max(1, maxW - 2 * numberOr(look.padX, DEFAULT_PAD_X));
}

/** The bubble's size around its text, never smaller than its corners. */
export function bubbleSize(look: BubbleLook, sizes: PartSizes, text: BubbleText, k: number): Size {
  const tl = sizes("tl") ?? { w: 0, h: 0 };
  const cornerW = (tl.w + (sizes("tr")?.w ?? 0)) * k;
  const cornerH = (tl.h + (sizes("bl")?.h ?? 0)) * k;
  const minW = scaled(look.minW, k);
  const minH = scaled(look.minH, k);
  if (look.fixedSize === true) return { w: minW ?? cornerW, h: minH ?? cornerH };
  const padX = numberOr(look.padX, DEFAULT_PAD_X) * k;
  const padY = numberOr(look.padY, DEFAULT_PAD_Y) * k;
  let w = Math.max(cornerW, 2 * padX + text.w);
  if (minW !== undefined) w = Math.max(w, minW);
  const maxW = scaled(look.maxW, k);
  if (maxW !== undefined) w = Math.min(w, maxW);
  const lines = Math.max(1, text.lines);
  const lineHeight = text.h / lines;
  let h = Math.max(cornerH, (minH ?? cornerH) + (lines - 1) * lineHeight, 2 * padY + text.h);
  const maxH = scaled(look.maxH, k);
  if (maxH !== undefined) h = Math.min(h, maxH);
  return { w, h };
}

/** A bubble around its text: the nine-slice body, the tail, and where the text goes inside. */
export function bubbleLayout(look: BubbleLook, sizes: PartSizes, text: BubbleText, at: BubblePlacement): BubbleLayout {
  const { k } = at;
  const size = bubbleSize(look, sizes, text, k);
  const rect = { x: at.x, y: at.y, w: size.w, h: size.h };
  const pieces = [...nineSlice(sizes, rect.x, rect.y, rect.w, rect.h, k), ...bubbleTail(look, sizes, at.tail, at.tailPos, rect, k)];
  const padX = numberOr(look.padX, DEFAULT_PAD_X) * k;
  return {
    rect,
    pieces,
    text: { x: rect.x + padX + numberOr(look.textDX, 0) * k, y: rect.y + (rect.h - text.h) / 2 + numberOr(look.textDY, 0) * k },
  };
}
