import type { BlendMode, Rect } from "../../content/types";
import type { QuadBatch, QuadParams } from "../QuadBatch";
import type { RasterizedText } from "../TextRasterizer";
import type { Rgb } from "./parseHexColor";

export const WHITE: Rgb = [1, 1, 1];
export const BLACK: Rgb = [0, 0, 0];

/**
 * The quads of one frame: plain colours on the shared white texture, pictures and texts. One parameter
 * record is reused for every quad, because the batcher copies it into its vertex array at once.
 */
export class Painter {
  private readonly quad: Required<QuadParams> = {
    x: 0,
    y: 0,
    w: 0,
    h: 0,
    r: 1,
    g: 1,
    b: 1,
    a: 1,
    hue: 0,
    sat: 1,
    val: 1,
    u0: 0,
    v0: 0,
    u1: 1,
    v1: 1,
    blend: "normal",
  };

  constructor(
    readonly batch: QuadBatch<WebGLTexture>,
    readonly white: WebGLTexture | null,
  ) {}

  /** A texture over a surface rectangle, tinted; `u1` below 1 shows only the left part of it. */
  texture(tex: WebGLTexture | null, x: number, y: number, w: number, h: number, tint: Rgb, alpha: number, blend: BlendMode = "normal", u1 = 1): void {
    const q = this.quad;
    q.x = x;
    q.y = y;
    q.w = w;
    q.h = h;
    q.r = tint[0];
    q.g = tint[1];
    q.b = tint[2];
    q.a = alpha;
    q.u1 = u1;
    q.blend = blend;
    this.batch.draw(tex, q);
  }

  fill(x: number, y: number, w: number, h: number, color: Rgb, alpha = 1): void {
    this.texture(this.white, x, y, w, h, color, alpha);
  }

  fillRect(rect: Rect, color: Rgb, alpha = 1): void {
    this.fill(rect.x, rect.y, rect.w, rect.h, color, alpha);
  }

  /** Four edges of `thickness` drawn inside the rectangle. */
  border(rect: Rect, thickness: number, color: Rgb, alpha = 1): void {
    const { x, y, w, h } = rect;
    const t = Math.min(thickness, w / 2, h / 2);
    this.fill(x, y, w, t, color, alpha);
    this.fill(x, y + h - t, w, t, color, alpha);
    this.fill(x, y + t, t, h - 2 * t, color, alpha);
    this.fill(x + w - t, y + t, t, h - 2 * t, color, alpha);
  }

  /** A rasterized text with its top-left corner at x, y, its style pixels scaled by `scale`. */
  text(text: RasterizedText, x: number, y: number, scale: number, alpha = 1): void {
    this.texture(text.tex, x, y, text.w * scale, text.h * scale, WHITE, alpha);
  }
}
