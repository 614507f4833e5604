import type { BlendMode } from "../../content/types";
import type { Rgb } from "../drawing/parseHexColor";

/** One plain-colour rectangle of an edit mark, in surface pixels. */
export interface MarkQuad {
  x: number;
  y: number;
  w: number;
  h: number;
  color: Rgb;
  alpha: number;
  blend: BlendMode;
}

/** A square of side `size` centred on a point. */
export function dotAt(cx: number, cy: number, size: number, color: Rgb, alpha: number, blend: BlendMode): MarkQuad {
  return { x: cx - size / 2, y: cy - size / 2, w: size, h: size, color, alpha, blend };
}

/** The four edges of a rectangle, `thickness` wide, inside it. */
export function edgeQuads(x: number, y: number, w: number, h: number, thickness: number, color: Rgb, alpha: number, blend: BlendMode): MarkQuad[] {
  const t = Math.min(thickness, w / 2, h / 2);
  return [
    { x, y, w, h: t, color, alpha, blend },
    { x, y: y + h - t, w, h: t, color, alpha, blend },
    { x, y: y + t, w: t, h: h - 2 * t, color, alpha, blend },
    { x: x + w - t, y: y + t, w: t, h: h - 2 * t, color, alpha, blend },
  ];
}
