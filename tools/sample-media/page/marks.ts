// The gesture marks of the help pictures: arrows for strokes, ripples for a tap, a ring for a hold.
import type { RandomSource } from "../../../engine/sim/random";
import { fill, inkLine, stroke, type Ctx, type Point } from "./ink";
import { COBALT, PAPER, SEAL } from "./palette";

/** A double-headed arrow from a to b, for a stroke back and forth. */
export function drawDoubleArrow(ctx: Ctx, random: RandomSource, a: Point, b: Point): void {
  const angle = Math.atan2(b.y - a.y, b.x - a.x);
  const head = (tip: Point, direction: number): Path2D => {
    const path = new Path2D();
    path.moveTo(tip.x, tip.y);
    path.lineTo(tip.x - Math.cos(direction - 0.5) * 30, tip.y - Math.sin(direction - 0.5) * 30);
    path.lineTo(tip.x - Math.cos(direction + 0.5) * 30, tip.y - Math.sin(direction + 0.5) * 30);
    path.closePath();
    return path;
  };
  const shaft = stroke([a, { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 }, b], random, 1);
  inkLine(ctx, shaft, 16, PAPER.light);
  inkLine(ctx, shaft, 9, COBALT.base);
  for (const [tip, direction] of [[b, angle], [a, angle + Math.PI]] as const) {
    const path = head(tip, direction);
    fill(ctx, path, COBALT.base);
    inkLine(ctx, path, 3);
  }
}

/** A fingertip dot with ripples: tap here. */
export function drawTapMark(ctx: Ctx, x: number, y: number): void {
  for (const radius of [42, 28]) {
    ctx.save();
    ctx.beginPath();
    ctx.arc(x, y, radius, 0, Math.PI * 2);
    // Paper under each ripple keeps the mark legible over fire or bricks.
    ctx.strokeStyle = PAPER.light;
    ctx.lineWidth = 10;
    ctx.stroke();
    ctx.strokeStyle = SEAL.base;
    ctx.lineWidth = 5;
    ctx.stroke();
    ctx.restore();
  }
  const dot = new Path2D();
  dot.arc(x, y, 15, 0, Math.PI * 2);
  fill(ctx, dot, SEAL.base);
  inkLine(ctx, dot, 3);
}

/** A fingertip dot inside a ring that fills up: keep holding. */
export function drawHoldMark(ctx: Ctx, x: number, y: number): void {
  const track = new Path2D();
  track.arc(x, y, 34, 0, Math.PI * 2);
  ctx.save();
  ctx.strokeStyle = "rgba(74,50,38,0.25)";
  ctx.lineWidth = 10;
  ctx.stroke(track);
  ctx.strokeStyle = COBALT.base;
  ctx.lineCap = "round";
  ctx.beginPath();
  ctx.arc(x, y, 34, -Math.PI / 2, Math.PI);
  ctx.stroke();
  ctx.restore();
  const dot = new Path2D();
  dot.arc(x, y, 16, 0, Math.PI * 2);
  fill(ctx, dot, COBALT.base);
  inkLine(ctx, dot, 3);
}
