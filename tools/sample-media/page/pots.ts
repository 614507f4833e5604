// Turned pots: a profile (radius by height above the base) swept around an upright axis and seen from
// slightly above, so every ring of the pot is an ellipse. The wheel, the paint table and the kiln all
// draw their pots from these profiles.
import type { RandomSource } from "../../../engine/sim/random";
import { linear } from "./gradient";
import { blob, clipped, fill, inkLine, type Ctx, type Point } from "./ink";

/** Control points of a profile: height above the base and radius there, from the base upwards. */
export type Profile = readonly (readonly [number, number])[];

export interface PotShape {
  profile: Profile;
  /** Centre line of the pot and the picture row the front of its base touches. */
  cx: number;
  bottom: number;
  /** Height of a ring's ellipse over its width, the steepness of the view. */
  tilt: number;
  /** Whether the top is an open mouth rather than a closed lump. */
  open: boolean;
}

export interface ClayLook {
  light: string;
  base: string;
  dark: string;
  deep: string;
}

export function heightOf(profile: Profile): number {
  return profile[profile.length - 1]![0];
}

/** Radius at height h, smoothly through the control points (monotone cubic, so no overshoot). */
export function radiusAt(profile: Profile, h: number): number {
  const clampedH = Math.max(profile[0]![0], Math.min(heightOf(profile), h));
  let i = 0;
  while (i < profile.length - 2 && clampedH > profile[i + 1]![0]) i++;
  const [h0, r0] = profile[i]!;
  const [h1, r1] = profile[i + 1]!;
  const t = (clampedH - h0) / (h1 - h0 || 1);
  const slope = (k: number): number => {
    const before = profile[Math.max(0, k - 1)]!;
    const after = profile[Math.min(profile.length - 1, k + 1)]!;
    const own = (after[1] - before[1]) / (after[0] - before[0] || 1);
    const left = (profile[k]![1] - before[1]) * (after[1] - profile[k]![1]);
    return left <= 0 ? 0 : own;
  };
  const m0 = slope(i) * (h1 - h0);
  const m1 = slope(i + 1) * (h1 - h0);
  const t2 = t * t;
  const t3 = t2 * t;
  return (2 * t3 - 3 * t2 + 1) * r0 + (t3 - 2 * t2 + t) * m0 + (-2 * t3 + 3 * t2) * r1 + (t3 - t2) * m1;
}

/** Centre row of the ring at height h. */
function ringY(shape: PotShape, h: number): number {
  return shape.bottom - radiusAt(shape.profile, 0) * shape.tilt - h;
}

/** The outline of the pot as seen: both sides, the front of the base and, when open, the back of the rim. */
export function silhouettePoints(shape: PotShape, steps = 40): Point[] {
  const { profile, cx, tilt } = shape;
  const height = heightOf(profile);
  const right: Point[] = [];
  for (let i = 0; i <= steps; i++) {
    const h = (height * i) / steps;
    right.push({ x: cx + radiusAt(profile, h), y: ringY(shape, h) });
  }
  const left = right.map((point) => ({ x: 2 * cx - point.x, y: point.y })).reverse();
  const top: Point[] = [];
  const rimR = radiusAt(profile, height);
  if (shape.open) {
    for (let i = 1; i < 12; i++) {
      const angle = -(Math.PI * i) / 12;
      top.push({ x: cx + rimR * Math.cos(angle), y: ringY(shape, height) + rimR * tilt * Math.sin(angle) });
    }
  }
  const base: Point[] = [];
  const baseR = radiusAt(profile, 0);
  for (let i = 1; i < 16; i++) {
    const angle = Math.PI - (Math.PI * i) / 16;
    base.push({ x: cx + baseR * Math.cos(angle), y: ringY(shape, 0) + baseR * tilt * Math.sin(angle) });
  }
  return [...right, ...top, ...left, ...base];
}

function silhouette(shape: PotShape, random: RandomSource, roughness: number): Path2D {
  return blob(silhouettePoints(shape), random, roughness);
}

/** Screen point of the surface at angle u (0 faces the viewer, positive to the right) and height h. */
export function surfacePoint(shape: PotShape, u: number, h: number): Point {
  const r = radiusAt(shape.profile, h);
  return { x: shape.cx + r * Math.sin(u), y: ringY(shape, h) + r * shape.tilt * Math.cos(u) };
}

function widest(shape: PotShape): number {
  let widestR = 0;
  for (let h = 0; h <= heightOf(shape.profile); h += 4) widestR = Math.max(widestR, radiusAt(shape.profile, h));
  return widestR;
}

/** Front half of the ring at height h (left to right). */
function frontRing(shape: PotShape, h: number, inset = 0): Path2D {
  const r = radiusAt(shape.profile, h) - inset;
  const path = new Path2D();
  path.ellipse(shape.cx, ringY(shape, h), Math.max(1, r), Math.max(1, r * shape.tilt), 0, 0, Math.PI);
  return path;
}

/**
 * Paints the body: light from the upper left, a darker turn on the right, the throwing rings a potter's
 * fingers leave, and for an open pot the dark inside of the mouth.
 */
export function drawPotBody(ctx: Ctx, shape: PotShape, look: ClayLook, random: RandomSource, options: { roughness: number; rings: number; ringAlpha: number }): Path2D {
  const outline = silhouette(shape, random, options.roughness);
  const reach = widest(shape);
  const height = heightOf(shape.profile);
  clipped(ctx, outline, () => {
    fill(ctx, outline, linear(ctx, shape.cx - reach, 0, shape.cx + reach, 0, [[0, look.base], [0.28, look.light], [0.55, look.base], [0.85, look.dark], [1, look.deep]]));
    // Top light and a darker foot give the body its roundness.
    fill(ctx, outline, linear(ctx, 0, ringY(shape, height) - 20, 0, shape.bottom, [[0, "rgba(255,255,255,0.10)"], [0.6, "rgba(255,255,255,0)"], [1, "rgba(40,24,16,0.22)"]]));
    ctx.lineWidth = 2.2;
    for (let i = 1; i <= options.rings; i++) {
      const h = (height * (i - 0.4 + random() * 0.5)) / (options.rings + 1);
      ctx.strokeStyle = i % 2 ? look.dark : look.light;
      ctx.globalAlpha = options.ringAlpha;
      ctx.stroke(frontRing(shape, h));
    }
    ctx.globalAlpha = 1;
    if (shape.open) {
      const rimR = radiusAt(shape.profile, height);
      const y = ringY(shape, height);
      const mouth = new Path2D();
      mouth.ellipse(shape.cx, y, rimR - 5, (rimR - 5) * shape.tilt, 0, 0, Math.PI * 2);
      fill(ctx, mouth, linear(ctx, 0, y - rimR * shape.tilt, 0, y + rimR * shape.tilt, [[0, look.dark], [0.5, look.deep], [1, "#3b302a"]]));
      const lip = new Path2D();
      lip.ellipse(shape.cx, y, rimR - 2.5, (rimR - 2.5) * shape.tilt, 0, 0, Math.PI * 2);
      ctx.strokeStyle = look.light;
      ctx.lineWidth = 4;
      ctx.stroke(lip);
    }
  });
  inkLine(ctx, outline, 3.5);
  if (shape.open) {
    const rimR = radiusAt(shape.profile, height);
    const inner = new Path2D();
    inner.ellipse(shape.cx, ringY(shape, height), rimR - 5, (rimR - 5) * shape.tilt, 0, 0, Math.PI * 2);
    inkLine(ctx, inner, 2.2);
  }
  return outline;
}
