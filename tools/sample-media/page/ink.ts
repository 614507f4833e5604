// The line style of the sample: shapes are smooth curves through slightly wobbling points, filled with
// gentle gradients and outlined in a soft warm brown, as if inked by hand.
import type { RandomSource } from "../../../engine/sim/random";
import { between } from "../between";
import { INK } from "./palette";

export type Ctx = OffscreenCanvasRenderingContext2D;
export interface Point {
  x: number;
  y: number;
}

export function ellipsePoints(cx: number, cy: number, rx: number, ry: number, count: number, from = 0, to = Math.PI * 2): Point[] {
  const points: Point[] = [];
  const closed = to - from >= Math.PI * 2 - 1e-9;
  const steps = closed ? count : count - 1;
  for (let i = 0; i < count; i++) {
    const angle = from + ((to - from) * i) / steps;
    points.push({ x: cx + rx * Math.cos(angle), y: cy + ry * Math.sin(angle) });
  }
  return points;
}

/**
 * Moves every point along its normal by a smooth random amount of at most about `amount` pixels. On a
 * closed shape the displacement is periodic, so the shape closes without a kink.
 */
export function wobble(points: readonly Point[], random: RandomSource, amount: number, closed: boolean): Point[] {
  const waves = [2, 3, 5, 7].map((frequency) => ({
    frequency: closed ? frequency : frequency * between(random, 0.35, 0.8),
    phase: between(random, 0, Math.PI * 2),
    weight: between(random, 0.5, 1) / frequency ** 0.6,
  }));
  const total = waves.reduce((sum, wave) => sum + wave.weight, 0);
  const n = points.length;
  return points.map((point, i) => {
    const before = points[closed ? (i - 1 + n) % n : Math.max(0, i - 1)]!;
    const after = points[closed ? (i + 1) % n : Math.min(n - 1, i + 1)]!;
    const dx = after.x - before.x;
    const dy = after.y - before.y;
    const length = Math.hypot(dx, dy) || 1;
    const t = (i / n) * Math.PI * 2;
    const offset = (amount / total) * waves.reduce((sum, wave) => sum + wave.weight * Math.sin(wave.frequency * t + wave.phase), 0);
    return { x: point.x + (dy / length) * offset, y: point.y - (dx / length) * offset };
  });
}

/** A smooth curve through the points (Catmull-Rom segments as cubic Béziers). */
export function smoothPath(points: readonly Point[], closed: boolean): Path2D {
  const path = new Path2D();
  const n = points.length;
  const at = (i: number): Point => (closed ? points[(i + n) % n]! : points[Math.max(0, Math.min(n - 1, i))]!);
  path.moveTo(points[0]!.x, points[0]!.y);
  const segments = closed ? n : n - 1;
  for (let i = 0; i < segments; i++) {
    const p0 = at(i - 1);
    const p1 = at(i);
    const p2 = at(i + 1);
    const p3 = at(i + 2);
    path.bezierCurveTo(p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
  }
  if (closed) path.closePath();
  return path;
}

export function polygonPath(points: readonly Point[]): Path2D {
  const path = new Path2D();
  points.forEach((point, i) => (i === 0 ? path.moveTo(point.x, point.y) : path.lineTo(point.x, point.y)));
  path.closePath();
  return path;
}

/** A closed hand-drawn blob through the points. */
export function blob(points: readonly Point[], random: RandomSource, amount: number): Path2D {
  return smoothPath(wobble(points, random, amount, true), true);
}

/** A hand-drawn open stroke through the points. */
export function stroke(points: readonly Point[], random: RandomSource, amount: number): Path2D {
  return smoothPath(wobble(points, random, amount, false), false);
}

/** The soft outline: a faint wide halo under the line keeps its edge from looking cut. */
export function inkLine(ctx: Ctx, path: Path2D, width: number, color: string = INK): void {
  ctx.save();
  ctx.lineJoin = "round";
  ctx.lineCap = "round";
  ctx.strokeStyle = color;
  ctx.globalAlpha = 0.22;
  ctx.lineWidth = width + 3;
  ctx.stroke(path);
  ctx.globalAlpha = 0.92;
  ctx.lineWidth = width;
  ctx.stroke(path);
  ctx.restore();
}

export function fill(ctx: Ctx, path: Path2D, style: string | CanvasPattern, alpha = 1): void {
  ctx.save();
  ctx.globalAlpha = alpha;
  ctx.fillStyle = style;
  ctx.fill(path);
  ctx.restore();
}

/** Runs `draw` with the drawing clipped to `path`. */
export function clipped(ctx: Ctx, path: Path2D, draw: () => void): void {
  ctx.save();
  ctx.clip(path);
  draw();
  ctx.restore();
}

export function roundRect(x: number, y: number, w: number, h: number, r: number): Path2D {
  const path = new Path2D();
  path.roundRect(x, y, w, h, r);
  return path;
}
