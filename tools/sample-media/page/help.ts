// The illustrations of the help popup, one per scene: the scene's object with the gesture marks.
import type { RandomSource } from "../../../engine/sim/random";
import { drawBricks } from "./bricks";
import { linear } from "./gradient";
import { drawHand } from "./hands";
import { clipped, fill, inkLine, type Ctx } from "./ink";
import { drawFire } from "./fire";
import { archPath } from "./kiln";
import { drawDoubleArrow, drawHoldMark, drawTapMark } from "./marks";
import { drawBrush, PATTERN_INK } from "./paint";
import { drawPaintedPotBody, drawPattern } from "./paintedPot";
import type { Picture } from "./picture";
import { BISQUE, PAPER } from "./palette";
import { drawPot } from "./clay";

function backdrop(): Path2D {
  const disc = new Path2D();
  disc.arc(210, 210, 200, 0, Math.PI * 2);
  return disc;
}

/** A paper disc; `draw` paints inside it, so arms and bricks end at its rim. */
function onBackdrop(ctx: Ctx, draw: () => void): void {
  const disc = backdrop();
  fill(ctx, disc, linear(ctx, 0, 10, 0, 410, [[0, PAPER.light], [1, PAPER.dark]]));
  clipped(ctx, disc, draw);
  inkLine(ctx, disc, 3, PAPER.edge);
}

/** Draws `draw` (made for a frame of w × h) scaled into the help picture with its bottom centre at (x, y). */
function placed(ctx: Ctx, x: number, y: number, scale: number, w: number, h: number, draw: () => void): void {
  ctx.save();
  ctx.translate(x - (w / 2) * scale, y - h * scale);
  ctx.scale(scale, scale);
  draw();
  ctx.restore();
}

function drawHelpWheel(ctx: Ctx, random: RandomSource): void {
  onBackdrop(ctx, () => {
    placed(ctx, 200, 350, 0.55, 440, 520, () => drawPot(1)(ctx, random));
    drawHand(ctx, { x: 46, y: 276, angle: -0.1, mirrored: false, curl: 0.45 }, random);
    drawHand(ctx, { x: 354, y: 276, angle: Math.PI + 0.1, mirrored: true, curl: 0.45 }, random);
  });
  drawDoubleArrow(ctx, random, { x: 352, y: 210 }, { x: 352, y: 80 });
  drawHoldMark(ctx, 96, 104);
}

function drawHelpPaint(ctx: Ctx, random: RandomSource): void {
  onBackdrop(ctx, () =>
    placed(ctx, 190, 370, 0.52, 520, 560, () => {
      drawPaintedPotBody(ctx, BISQUE, random);
      drawPattern(ctx, 2, PATTERN_INK);
    }),
  );
  ctx.save();
  ctx.translate(262, 60);
  ctx.rotate(0.5);
  ctx.scale(0.62, 0.62);
  drawBrush(false)(ctx, random);
  ctx.restore();
  drawDoubleArrow(ctx, random, { x: 70, y: 392 }, { x: 310, y: 392 });
}

function drawHelpKiln(ctx: Ctx, random: RandomSource): void {
  onBackdrop(ctx, () => {
    const wall = archPath(70, 350, 120, 220, 360);
    clipped(ctx, wall, () => drawBricks(ctx, random, 60, 110, 300, 260, 62, 28));
    inkLine(ctx, wall, 4);
    const mouth = archPath(130, 290, 230, 280, 350);
    fill(ctx, mouth, "#140806");
    clipped(ctx, mouth, () => placed(ctx, 210, 352, 0.5, 360, 260, () => drawFire(2)(ctx, random)));
    inkLine(ctx, mouth, 3.5);
  });
  drawTapMark(ctx, 210, 250);
  drawHoldMark(ctx, 330, 96);
}

export const helpPictures: Picture[] = [
  { id: "common/help_wheel", w: 420, h: 420, draw: drawHelpWheel },
  { id: "common/help_paint", w: 420, h: 420, draw: drawHelpPaint },
  { id: "common/help_kiln", w: 420, h: 420, draw: drawHelpKiln },
];
