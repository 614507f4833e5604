// Gradients computed pixel by pixel and handed to the canvas as patterns. Chromium dithers its own
// gradients, and that noise costs PNG several times the bytes of the flat shapes around it; an exact
// gradient compresses nearly as well as a flat fill.
import type { Ctx } from "./ink";

export type ColorStops = readonly (readonly [number, string])[];

/** Premultiplied red, green, blue and alpha, each 0..1. */
type Rgba = [number, number, number, number];

function parseColor(color: string): Rgba {
  const hex = /^#([0-9a-f]{6})$/i.exec(color);
  if (hex) {
    const value = parseInt(hex[1]!, 16);
    return [(value >> 16) / 255, ((value >> 8) & 255) / 255, (value & 255) / 255, 1];
  }
  const rgba = /^rgba?\(\s*([\d.]+)\s*,\s*([\d.]+)\s*,\s*([\d.]+)\s*(?:,\s*([\d.]+)\s*)?\)$/.exec(color);
  if (!rgba) throw new Error(`色を読めません: ${color}`);
  const alpha = rgba[4] === undefined ? 1 : Number(rgba[4]);
  return [(Number(rgba[1]) / 255) * alpha, (Number(rgba[2]) / 255) * alpha, (Number(rgba[3]) / 255) * alpha, alpha];
}

/** Colour at t (0..1) of the stops, interpolated premultiplied so a fade to transparent keeps its hue. */
function colorRamp(stops: ColorStops): (t: number) => Rgba {
  const parsed = stops.map(([offset, color]) => [offset, parseColor(color)] as const);
  return (t) => {
    if (t <= parsed[0]![0]) return parsed[0]![1];
    for (let i = 1; i < parsed.length; i++) {
      const [offset, color] = parsed[i]!;
      if (t <= offset) {
        const [previousOffset, previous] = parsed[i - 1]!;
        const f = (t - previousOffset) / (offset - previousOffset || 1);
        return [0, 1, 2, 3].map((c) => previous[c]! + (color[c]! - previous[c]!) * f) as Rgba;
      }
    }
    return parsed[parsed.length - 1]![1];
  };
}

/**
 * A pattern covering what the canvas shows under the current transform, coloured by `at` (user space
 * point → position on the ramp). The ramp is sampled into a table, which also bands the gradient into
 * as many steps as its colours can tell apart.
 */
function gradientPattern(ctx: Ctx, stops: ColorStops, at: (x: number, y: number) => number): CanvasPattern {
  const inverse = ctx.getTransform().inverse();
  const corners = [[0, 0], [ctx.canvas.width, 0], [0, ctx.canvas.height], [ctx.canvas.width, ctx.canvas.height]].map(([x, y]) => inverse.transformPoint({ x, y }));
  const x0 = Math.floor(Math.min(...corners.map((corner) => corner.x))) - 2;
  const y0 = Math.floor(Math.min(...corners.map((corner) => corner.y))) - 2;
  const w = Math.ceil(Math.max(...corners.map((corner) => corner.x))) + 2 - x0;
  const h = Math.ceil(Math.max(...corners.map((corner) => corner.y))) + 2 - y0;
  const ramp = colorRamp(stops);
  const table = new Uint8ClampedArray(1024 * 4);
  for (let i = 0; i < 1024; i++) {
    const [r, g, b, a] = ramp(i / 1023);
    table.set([a > 0 ? (r / a) * 255 : 0, a > 0 ? (g / a) * 255 : 0, a > 0 ? (b / a) * 255 : 0, a * 255], i * 4);
  }
  const image = new ImageData(w, h);
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      const t = Math.max(0, Math.min(1, at(x0 + x + 0.5, y0 + y + 0.5)));
      const entry = Math.round(t * 1023) * 4;
      image.data.set(table.subarray(entry, entry + 4), (y * w + x) * 4);
    }
  }
  const canvas = new OffscreenCanvas(w, h);
  canvas.getContext("2d")!.putImageData(image, 0, 0);
  const pattern = ctx.createPattern(canvas, "no-repeat")!;
  pattern.setTransform(new DOMMatrix().translate(x0, y0));
  return pattern;
}

export function linear(ctx: Ctx, x0: number, y0: number, x1: number, y1: number, stops: ColorStops): CanvasPattern {
  const dx = x1 - x0;
  const dy = y1 - y0;
  const lengthSquared = dx * dx + dy * dy || 1;
  return gradientPattern(ctx, stops, (x, y) => ((x - x0) * dx + (y - y0) * dy) / lengthSquared);
}

/** Concentric rings from radius r0 to r1 around (x, y); `squash` flattens them into ellipses. */
export function radial(ctx: Ctx, x: number, y: number, r0: number, r1: number, stops: ColorStops, squash = 1): CanvasPattern {
  return gradientPattern(ctx, stops, (px, py) => (Math.hypot(px - x, (py - y) / squash) - r0) / (r1 - r0 || 1));
}

/**
 * Darkened edges made of one horizontal and one vertical ramp instead of a radial one: each ramp is
 * constant along one axis, which PNG's row filters predict exactly, so a screen-sized picture keeps its
 * size down. `rgb` is "r, g, b"; the edges reach `alpha` and the middle stays clear.
 */
export function edgeShade(ctx: Ctx, w: number, h: number, rgb: string, alpha: number, reach = 0.3): void {
  const edge = `rgba(${rgb}, ${alpha})`;
  const clear = `rgba(${rgb}, 0)`;
  ctx.save();
  ctx.fillStyle = linear(ctx, 0, 0, w, 0, [[0, edge], [reach, clear], [1 - reach, clear], [1, edge]]);
  ctx.fillRect(0, 0, w, h);
  ctx.fillStyle = linear(ctx, 0, 0, 0, h, [[0, edge], [reach, clear], [1 - reach, clear], [1, edge]]);
  ctx.fillRect(0, 0, w, h);
  ctx.restore();
}
