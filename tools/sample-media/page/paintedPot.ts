// The pot of the paint table and the kiln, and the pattern painted around it: waves below, a plum
// branch round the belly, bands at the foot and the shoulder. The pattern is laid out around the pot
// (angle and height) and projected onto the visible front, so it curves away at the sides.
import type { RandomSource } from "../../../engine/sim/random";
import { clipped, fill, polygonPath, type Ctx, type Point } from "./ink";
import { drawPotBody, radiusAt, silhouettePoints, surfacePoint, type ClayLook, type PotShape } from "./pots";

export const PAINTED_POT: PotShape = {
  profile: [[0, 118], [30, 150], [110, 200], [190, 196], [270, 160], [330, 122], [370, 112], [395, 124], [410, 146]],
  cx: 260,
  bottom: 554,
  tilt: 0.15,
  open: true,
};

/** How far the pattern has got: 1 is the underdrawing, 2 half painted, 3 finished. */
export type PatternStage = 1 | 2 | 3;

export interface PatternInk {
  sketch: string;
  paint: string;
  wash: string;
  dark: string;
}

/** A point on the pot in pattern coordinates: angle round the pot (0 faces the viewer) and height. */
type SurfacePoint = readonly [number, number];

const BRANCH: SurfacePoint[] = [[-1.5, 168], [-1.0, 192], [-0.5, 226], [0, 242], [0.4, 262], [0.9, 280], [1.45, 292]];
const TWIGS: SurfacePoint[][] = [
  [[-0.5, 226], [-0.42, 256], [-0.3, 282]],
  [[0.4, 262], [0.5, 232], [0.58, 206]],
  [[0.9, 280], [1.02, 262], [1.16, 250]],
  [[-1.0, 192], [-1.12, 172], [-1.2, 160]],
];
const BLOSSOMS: SurfacePoint[] = [[-1.05, 212], [-0.3, 284], [0.05, 214], [0.6, 202], [0.72, 296], [1.18, 248], [-0.72, 174], [-1.25, 158]];

function project(u: number, h: number): Point {
  return surfacePoint(PAINTED_POT, u, h);
}

/** Strokes a line laid out on the pot, thinner where the surface turns away. */
function surfaceLine(ctx: Ctx, points: readonly SurfacePoint[], width: number, color: string, from = -Infinity, to = Infinity): void {
  const dense: SurfacePoint[] = [];
  for (let i = 0; i < points.length - 1; i++) {
    const [u0, h0] = points[i]!;
    const [u1, h1] = points[i + 1]!;
    const steps = Math.max(2, Math.ceil(Math.abs(u1 - u0) * 24 + Math.abs(h1 - h0) / 8));
    for (let s = 0; s < steps; s++) dense.push([u0 + ((u1 - u0) * s) / steps, h0 + ((h1 - h0) * s) / steps]);
  }
  dense.push(points[points.length - 1]!);
  ctx.save();
  ctx.strokeStyle = color;
  ctx.lineCap = "round";
  for (let i = 0; i < dense.length - 1; i++) {
    const [u0, h0] = dense[i]!;
    const [u1, h1] = dense[i + 1]!;
    const facing = Math.cos((u0 + u1) / 2);
    if (facing <= 0.02 || u0 < from || u0 > to) continue;
    const a = project(u0, h0);
    const b = project(u1, h1);
    ctx.lineWidth = width * (0.35 + 0.65 * facing);
    ctx.beginPath();
    ctx.moveTo(a.x, a.y);
    ctx.lineTo(b.x, b.y);
    ctx.stroke();
  }
  ctx.restore();
}

function ring(h: number): SurfacePoint[] {
  const points: SurfacePoint[] = [];
  for (let u = -1.6; u <= 1.6; u += 0.1) points.push([u, h]);
  return points;
}

function wave(row: number): SurfacePoint[] {
  const points: SurfacePoint[] = [];
  for (let u = -1.6; u <= 1.6; u += 0.04) points.push([u, 62 + row * 28 + 9 * Math.sin(6 * u + row * 0.9)]);
  return points;
}

/** A five-petalled plum blossom, drawn flat on the surface around its centre. */
function blossom(ctx: Ctx, [u, h]: SurfacePoint, ink: PatternInk, painted: boolean, width: number): void {
  const radius = 15;
  const r = radiusAt(PAINTED_POT.profile, h);
  if (Math.cos(u) < 0.15) return;
  const outline: Point[] = [];
  for (let i = 0; i <= 60; i++) {
    const angle = (i / 60) * Math.PI * 2;
    const petal = radius * (0.78 + 0.22 * Math.abs(Math.cos(2.5 * angle)));
    outline.push(project(u + (Math.cos(angle) * petal) / r, h + Math.sin(angle) * petal));
  }
  const path = polygonPath(outline);
  if (painted) fill(ctx, path, ink.wash, 0.85);
  ctx.save();
  ctx.strokeStyle = painted ? ink.dark : ink.sketch;
  ctx.lineWidth = width;
  ctx.lineJoin = "round";
  ctx.stroke(path);
  ctx.restore();
  if (painted) {
    const centre = project(u, h);
    const dot = new Path2D();
    dot.arc(centre.x, centre.y, 3.2, 0, Math.PI * 2);
    fill(ctx, dot, ink.dark);
  }
}

/** The pattern at a stage, clipped to the pot; drawn in the pot's own coordinates. */
export function drawPattern(ctx: Ctx, stage: PatternStage, ink: PatternInk): void {
  clipped(ctx, polygonPath(silhouettePoints(PAINTED_POT)), () => {
    // Everything is sketched first; painted parts go over their sketch.
    for (let row = 0; row < 3; row++) surfaceLine(ctx, wave(row), 2, ink.sketch);
    for (const h of [34, 318, 330]) surfaceLine(ctx, ring(h), 2, ink.sketch);
    surfaceLine(ctx, BRANCH, 2, ink.sketch);
    for (const twig of TWIGS) surfaceLine(ctx, twig, 2, ink.sketch);
    if (stage === 1) {
      for (const centre of BLOSSOMS) blossom(ctx, centre, ink, false, 1.6);
      return;
    }
    // Half painted: the waves, the foot band and the left half of the branch; finished: all of it.
    const reach = stage === 2 ? 0.15 : Infinity;
    for (let row = 0; row < 3; row++) surfaceLine(ctx, wave(row), 6, ink.paint);
    surfaceLine(ctx, ring(34), 8, ink.paint);
    if (stage === 3) {
      surfaceLine(ctx, ring(318), 7, ink.paint);
      surfaceLine(ctx, ring(332), 3, ink.paint);
    }
    surfaceLine(ctx, BRANCH, 9, ink.dark, -Infinity, reach);
    for (const twig of TWIGS) surfaceLine(ctx, twig, 5, ink.dark, -Infinity, reach);
    for (const centre of BLOSSOMS) blossom(ctx, centre, ink, centre[0] < reach, centre[0] < reach ? 2.4 : 1.6);
  });
}

export function drawPaintedPotBody(ctx: Ctx, look: ClayLook, random: RandomSource): Path2D {
  return drawPotBody(ctx, PAINTED_POT, look, random, { roughness: 0.8, rings: 4, ringAlpha: 0.18 });
}
