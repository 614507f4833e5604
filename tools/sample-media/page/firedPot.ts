// What comes out of the kiln: the paint table's pot glazed and fired, whole or in pieces.
import type { RandomSource } from "../../../engine/sim/random";
import { between } from "../between";
import { clipped, ellipsePoints, fill, inkLine, polygonPath, stroke, type Ctx, type Point } from "./ink";
import { drawPaintedPotBody, drawPattern, PAINTED_POT } from "./paintedPot";
import type { Picture } from "./picture";
import { COBALT } from "./palette";
import { silhouettePoints, type ClayLook } from "./pots";

const GLAZE: ClayLook = { light: "#f7f8f4", base: "#e2e6df", dark: "#b9c2bd", deep: "#8f9a96" };

/** The fired pot: the paint table's pot at kiln scale, glazed glossy over its cobalt pattern. */
function drawFiredPot(ctx: Ctx, random: RandomSource): void {
  const scale = 0.6;
  ctx.save();
  ctx.translate(160 - PAINTED_POT.cx * scale, 296 - PAINTED_POT.bottom * scale);
  ctx.scale(scale, scale);
  drawPaintedPotBody(ctx, GLAZE, random);
  drawPattern(ctx, 3, { sketch: "rgba(0,0,0,0)", paint: COBALT.base, wash: COBALT.light, dark: COBALT.dark });
  // The glaze's shine: a long highlight on the lit side and a few small reflections.
  clipped(ctx, polygonPath(ellipsePoints(PAINTED_POT.cx, 330, 240, 240, 24)), () => {
    ctx.save();
    ctx.filter = "blur(6px)";
    inkLine(ctx, stroke([{ x: 150, y: 200 }, { x: 120, y: 300 }, { x: 150, y: 430 }], random, 2), 22, "rgba(255,255,255,0.6)");
    ctx.restore();
  });
  for (const [x, y] of [[330, 260], [200, 470], [380, 380]] as const) {
    const shine = new Path2D();
    shine.ellipse(x, y, 6, 10, -0.3, 0, Math.PI * 2);
    fill(ctx, shine, "rgba(255,255,255,0.75)");
  }
  ctx.restore();
}

function drawBrokenPot(ctx: Ctx, random: RandomSource): void {
  const whole = new OffscreenCanvas(320, 300);
  drawFiredPot(whole.getContext("2d", { willReadFrequently: true })!, random);
  // The foot still stands, broken off along a jagged line; pieces of the upper body lie around it.
  const breakLine: Point[] = [];
  for (let x = 30; x <= 290; x += 20) breakLine.push({ x, y: 214 + between(random, -20, 20) });
  const standing = polygonPath([{ x: 0, y: 300 }, { x: 0, y: 220 }, ...breakLine, { x: 320, y: 220 }, { x: 320, y: 300 }]);
  const shadow = new Path2D();
  shadow.ellipse(160, 292, 156, 9, 0, 0, Math.PI * 2);
  fill(ctx, shadow, "rgba(20,8,4,0.35)");
  const shards: { clip: Point[]; at: Point; angle: number }[] = [
    { clip: [{ x: 60, y: 110 }, { x: 130, y: 96 }, { x: 124, y: 160 }, { x: 70, y: 170 }], at: { x: 44, y: 268 }, angle: -1.35 },
    { clip: [{ x: 180, y: 96 }, { x: 256, y: 116 }, { x: 246, y: 176 }, { x: 176, y: 160 }], at: { x: 280, y: 270 }, angle: 1.4 },
    { clip: [{ x: 124, y: 100 }, { x: 180, y: 98 }, { x: 178, y: 150 }, { x: 128, y: 154 }], at: { x: 112, y: 284 }, angle: 0.25 },
    { clip: [{ x: 130, y: 160 }, { x: 190, y: 164 }, { x: 184, y: 200 }, { x: 136, y: 196 }], at: { x: 206, y: 288 }, angle: -0.3 },
  ];
  clipped(ctx, standing, () => ctx.drawImage(whole, 0, 0));
  const edge = new Path2D();
  breakLine.forEach((point, i) => (i === 0 ? edge.moveTo(point.x, point.y) : edge.lineTo(point.x, point.y)));
  // The broken edge shows the grey body under the glaze.
  clipped(ctx, standing, () => inkLine(ctx, edge, 6, "#8a7a6a"));
  clipped(ctx, polygonPath(silhouettePoints({ ...PAINTED_POT, cx: 160, bottom: 296, profile: PAINTED_POT.profile.map(([h, r]) => [h * 0.6, r * 0.6] as const) })), () => inkLine(ctx, edge, 2.5));
  for (const shard of shards) {
    const centre = shard.clip.reduce((sum, point) => ({ x: sum.x + point.x / shard.clip.length, y: sum.y + point.y / shard.clip.length }), { x: 0, y: 0 });
    ctx.save();
    ctx.translate(shard.at.x, shard.at.y);
    ctx.rotate(shard.angle);
    ctx.scale(0.75, 0.75);
    ctx.translate(-centre.x, -centre.y);
    const piece = polygonPath(shard.clip);
    clipped(ctx, piece, () => ctx.drawImage(whole, 0, 0));
    inkLine(ctx, piece, 2.5);
    ctx.restore();
  }
}

export const firedPotPictures: Picture[] = [
  { id: "kiln/pot_good", w: 320, h: 300, draw: drawFiredPot },
  { id: "kiln/pot_broken", w: 320, h: 300, draw: drawBrokenPot },
];
