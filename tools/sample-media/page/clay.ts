// The clay on the wheel: a profile for each stage of the pot, its wet sheen and cracks shown over any
// stage, and the cross-section of each stage.
import type { RandomSource } from "../../../engine/sim/random";
import { between } from "../between";
import { linear, radial } from "./gradient";
import { blob, clipped, ellipsePoints, fill, inkLine, polygonPath, roundRect, smoothPath, stroke, type Ctx, type Point } from "./ink";
import type { Picture } from "./picture";
import { CLAY } from "./palette";
import { drawPotBody, heightOf, radiusAt, type PotShape, type Profile } from "./pots";

const POT_W = 440;
const POT_H = 520;

/** The clay from a lump to the finished pot, one profile per value of potStage. */
const STAGES: readonly { profile: Profile; open: boolean; roughness: number }[] = [
  { profile: [[0, 188], [40, 178], [80, 156], [115, 124], [140, 88], [155, 52], [162, 14]], open: false, roughness: 7 },
  { profile: [[0, 172], [30, 160], [90, 122], [150, 86], [200, 60], [232, 38], [246, 12]], open: false, roughness: 2 },
  { profile: [[0, 136], [20, 126], [60, 120], [200, 116], [300, 114]], open: true, roughness: 1.5 },
  { profile: [[0, 112], [40, 140], [120, 168], [200, 150], [260, 118], [300, 108]], open: true, roughness: 1.5 },
  { profile: [[0, 106], [40, 140], [120, 170], [200, 150], [240, 108], [262, 98], [280, 112], [290, 132]], open: true, roughness: 1.2 },
];

/** Wall and floor thickness of the cross-sections, thinner as the wall is pulled up. */
const WALLS = [0, 0, 26, 19, 14];

function stageShape(stage: number): PotShape {
  const { profile, open } = STAGES[stage]!;
  return { profile, open, cx: POT_W / 2, bottom: POT_H - 6, tilt: 0.18 };
}

/**
 * The wet sheen and the cracks are single pictures shown over whichever stage the clay is at, so they
 * stay where every stage has clay: at most this far from the axis at height h.
 */
function sharedHalfWidth(h: number): number {
  return Math.min(...STAGES.map(({ profile }) => (h <= heightOf(profile) ? radiusAt(profile, h) : 0)));
}

/** The clay at a stage, in a 440 × 520 frame with the base at the bottom centre. */
export function drawPot(stage: number): (ctx: Ctx, random: RandomSource) => void {
  return (ctx, random) => {
    const shape = stageShape(stage);
    const { roughness } = STAGES[stage]!;
    const outline = drawPotBody(ctx, shape, CLAY, random, { roughness, rings: stage === 0 ? 0 : 7, ringAlpha: 0.35 });
    clipped(ctx, outline, () => {
      if (stage === 0) {
        // The unworked lump: soft hollows where it was slapped down, instead of rings.
        for (let i = 0; i < 5; i++) {
          const x = shape.cx + between(random, -110, 90);
          const y = shape.bottom - between(random, 40, 120);
          const hollow = blob(ellipsePoints(x, y, between(random, 26, 40), between(random, 12, 20), 12), random, 3);
          fill(ctx, hollow, radial(ctx, x + 6, y + 4, 0, 40, [[0, "rgba(90,75,67,0.45)"], [1, "rgba(90,75,67,0)"]], 0.5));
          inkLine(ctx, stroke([{ x: x - 24, y: y - 9 }, { x, y: y - 15 }, { x: x + 22, y: y - 8 }], random, 2), 2.5, "rgba(185,165,149,0.8)");
        }
      }
      // Slurry gathers where the clay meets the wheel.
      fill(ctx, roundRect(0, shape.bottom - 26, POT_W, 30, 0), linear(ctx, 0, shape.bottom - 26, 0, shape.bottom, [[0, "rgba(90,75,67,0)"], [1, "rgba(90,75,67,0.55)"]]));
    });
  };
}

function drawWet(ctx: Ctx, random: RandomSource): void {
  const bottom = POT_H - 6;
  const gloss = (h0: number, h1: number, offset: number, width: number, alpha: number): void => {
    const points: Point[] = [];
    for (let h = h0; h <= h1; h += 10) points.push({ x: POT_W / 2 - sharedHalfWidth(h) * offset, y: bottom - h });
    const path = smoothPath(points, false);
    ctx.save();
    ctx.lineCap = "round";
    ctx.strokeStyle = `rgba(230, 240, 255, ${alpha})`;
    ctx.lineWidth = width;
    ctx.filter = "blur(4px)";
    ctx.stroke(path);
    ctx.restore();
  };
  gloss(26, 140, 0.55, 26, 0.55);
  gloss(40, 120, 0.2, 10, 0.35);
  gloss(30, 96, -0.62, 8, 0.25);
  for (let i = 0; i < 6; i++) {
    const h = between(random, 20, 140);
    const x = POT_W / 2 + between(random, -0.8, 0.5) * sharedHalfWidth(h);
    const glint = new Path2D();
    glint.ellipse(x, bottom - h, between(random, 1.5, 3), between(random, 2, 4), 0, 0, Math.PI * 2);
    fill(ctx, glint, "rgba(255,255,255,0.6)");
  }
  const slurry = new Path2D();
  slurry.ellipse(POT_W / 2, bottom - 12, 118, 14, 0, 0, Math.PI);
  ctx.save();
  ctx.filter = "blur(3px)";
  ctx.strokeStyle = "rgba(220,230,245,0.45)";
  ctx.lineWidth = 6;
  ctx.stroke(slurry);
  ctx.restore();
}

/** A crack: a jagged line that forks, inside the area every stage covers. */
function crackLine(ctx: Ctx, random: RandomSource, start: Point, angle: number, length: number, width: number, depth: number): void {
  const points: Point[] = [start];
  let { x, y } = start;
  let heading = angle;
  const steps = Math.max(3, Math.round(length / 9));
  for (let i = 0; i < steps; i++) {
    heading += between(random, -0.55, 0.55);
    x += Math.cos(heading) * (length / steps);
    y += Math.sin(heading) * (length / steps);
    const h = POT_H - 6 - y;
    const limit = sharedHalfWidth(h) * 0.86;
    if (h < 12 || h > 150 || Math.abs(x - POT_W / 2) > limit) break;
    points.push({ x, y });
    if (depth > 0 && random() < 0.18) crackLine(ctx, random, { x, y }, heading + between(random, -1.1, 1.1), length * 0.45, width * 0.6, depth - 1);
  }
  if (points.length < 2) return;
  const path = new Path2D();
  points.forEach((point, i) => (i === 0 ? path.moveTo(point.x, point.y) : path.lineTo(point.x, point.y)));
  ctx.save();
  ctx.lineJoin = "round";
  ctx.lineCap = "round";
  ctx.strokeStyle = "rgba(214, 200, 186, 0.55)";
  ctx.lineWidth = width + 2;
  ctx.translate(1, 1.5);
  ctx.stroke(path);
  ctx.translate(-1, -1.5);
  ctx.strokeStyle = "#3e302a";
  ctx.lineWidth = width;
  ctx.stroke(path);
  ctx.restore();
}

function drawCracks(level: 1 | 2): (ctx: Ctx, random: RandomSource) => void {
  return (ctx, random) => {
    const bottom = POT_H - 6;
    const starts = level === 1 ? 4 : 7;
    for (let i = 0; i < starts; i++) {
      const h = between(random, 40, 130);
      const side = i % 2 ? 1 : -1;
      const x = POT_W / 2 + side * sharedHalfWidth(h) * between(random, 0.45, 0.8);
      const angle = (side > 0 ? Math.PI : 0) + between(random, -0.9, 0.9);
      crackLine(ctx, random, { x, y: bottom - h }, angle, level === 1 ? between(random, 40, 70) : between(random, 90, 150), level === 1 ? 1.6 : 3.2, level === 1 ? 1 : 3);
    }
  };
}

/** The cut face: the profile shown flat, clay hatched where the section cuts it, the hollow behind it. */
function drawCut(stage: number): (ctx: Ctx, random: RandomSource) => void {
  return (ctx, random) => {
    const { profile, open } = STAGES[stage]!;
    const cx = POT_W / 2;
    const bottom = POT_H - 8;
    const height = heightOf(profile);
    const wall = WALLS[stage]!;
    const side = (inset: number, from: number): Point[] => {
      const points: Point[] = [];
      for (let h = from; h <= height + 0.01; h += height / 30) points.push({ x: cx + radiusAt(profile, h) - inset, y: bottom - h });
      return points;
    };
    const mirror = (points: Point[]): Point[] => points.map((point) => ({ x: 2 * cx - point.x, y: point.y })).reverse();
    const outer = side(0, 0);
    const outerPath = polygonPath([...outer, ...mirror(outer)]);
    const section = polygonPath([...outer, ...mirror(outer)]);
    fill(ctx, section, linear(ctx, 0, bottom - height, 0, bottom, [[0, CLAY.light], [1, CLAY.base]]));
    if (open) {
      const inner = side(wall, wall * 1.3);
      const hollow = polygonPath([{ x: cx + radiusAt(profile, wall * 1.3) - wall, y: bottom - wall * 1.3 }, ...inner, ...mirror(inner)]);
      fill(ctx, hollow, linear(ctx, cx - 170, 0, cx + 170, 0, [[0, CLAY.deep], [0.5, CLAY.dark], [1, CLAY.deep]]));
      clipped(ctx, hollow, () => {
        ctx.strokeStyle = "rgba(185,165,149,0.25)";
        ctx.lineWidth = 2;
        for (let h = wall * 2; h < height; h += 22) {
          ctx.beginPath();
          ctx.ellipse(cx, bottom - h, radiusAt(profile, h) - wall, 8, 0, 0, Math.PI);
          ctx.stroke();
        }
      });
      inkLine(ctx, hollow, 2.2);
    }
    clipped(ctx, outerPath, () => {
      ctx.strokeStyle = "rgba(90,75,67,0.28)";
      ctx.lineWidth = 2;
      for (let d = -POT_H; d < POT_W + POT_H; d += 14) {
        ctx.beginPath();
        ctx.moveTo(d, bottom);
        ctx.lineTo(d + POT_H, bottom - POT_H);
        ctx.stroke();
      }
      if (open) {
        const inner = side(wall, wall * 1.3);
        fill(ctx, polygonPath([{ x: cx + radiusAt(profile, wall * 1.3) - wall, y: bottom - wall * 1.3 }, ...inner, ...mirror(inner)]), linear(ctx, cx - 170, 0, cx + 170, 0, [[0, CLAY.deep], [0.5, CLAY.dark], [1, CLAY.deep]]));
      }
    });
    // The straight top and foot are written out point by point: a smooth curve through the ends of a
    // long straight edge would bulge past them.
    const straight = (y: number, r: number, direction: 1 | -1): Point[] => {
      const points: Point[] = [];
      for (let d = -r + 20; d < r - 10; d += 20) points.push({ x: cx - direction * d, y });
      return points;
    };
    inkLine(ctx, blob([...outer, ...straight(bottom - height, radiusAt(profile, height), 1), ...mirror(outer), ...straight(bottom, radiusAt(profile, 0), -1)], random, 0.6), 3.5);
    ctx.save();
    ctx.setLineDash([14, 10]);
    ctx.strokeStyle = "rgba(255, 248, 236, 0.55)";
    ctx.lineWidth = 2;
    ctx.beginPath();
    ctx.moveTo(cx, bottom + 4);
    ctx.lineTo(cx, bottom - height - 30);
    ctx.stroke();
    ctx.restore();
  };
}

export const clayPictures: Picture[] = [
  ...STAGES.map((_, stage) => ({ id: `wheel/pot_${stage}`, w: POT_W, h: POT_H, draw: drawPot(stage) })),
  { id: "wheel/pot_wet", w: POT_W, h: POT_H, draw: drawWet },
  { id: "wheel/crack_1", w: POT_W, h: POT_H, draw: drawCracks(1) },
  { id: "wheel/crack_2", w: POT_W, h: POT_H, draw: drawCracks(2) },
  ...STAGES.map((_, stage) => ({ id: `wheel/cut_${stage}`, w: POT_W, h: POT_H, draw: drawCut(stage) })),
];
