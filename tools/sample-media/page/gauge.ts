// A picture gauge for 440 × 28 bars: a sunken wooden groove, a honey fill revealed from the left, a
// frame over both and a divider notch for levelled gauges. Base and frame are a little larger than the
// bar; all are drawn centred on it.
import { linear } from "./gradient";
import { fill, inkLine, roundRect, type Ctx } from "./ink";
import type { Picture } from "./picture";
import { INK, WOOD } from "./palette";

const BAR_W = 440;
const BAR_H = 28;
const OUTER_W = 456;
const OUTER_H = 44;

function drawBase(ctx: Ctx): void {
  fill(ctx, roundRect(2, 2, OUTER_W - 4, OUTER_H - 4, 20), linear(ctx, 0, 0, 0, OUTER_H, [[0, WOOD.deep], [1, WOOD.dark]]));
  fill(ctx, roundRect(8, 8, BAR_W, BAR_H, 13), linear(ctx, 0, 8, 0, 36, [[0, "#2e2118"], [1, "#4a3627"]]));
}

function drawFill(ctx: Ctx): void {
  fill(ctx, roundRect(0, 0, BAR_W, BAR_H, 13), linear(ctx, 0, 0, 0, BAR_H, [[0, "#f6d9a0"], [0.45, WOOD.base], [1, WOOD.dark]]));
  fill(ctx, roundRect(10, 5, BAR_W - 20, 5, 2.5), "rgba(255, 250, 235, 0.45)");
}

function drawFrame(ctx: Ctx): void {
  const ring = new Path2D();
  ring.roundRect(2, 2, OUTER_W - 4, OUTER_H - 4, 20);
  ring.roundRect(10, 10, BAR_W - 4, BAR_H - 4, 11);
  ctx.fillStyle = linear(ctx, 0, 0, 0, OUTER_H, [[0, WOOD.light], [0.5, WOOD.base], [1, WOOD.dark]]);
  ctx.fill(ring, "evenodd");
  inkLine(ctx, roundRect(10, 10, BAR_W - 4, BAR_H - 4, 11), 2);
  inkLine(ctx, roundRect(2, 2, OUTER_W - 4, OUTER_H - 4, 20), 3);
}

function drawDivider(ctx: Ctx): void {
  fill(ctx, roundRect(1, 0, 3, 32, 1.5), INK);
  fill(ctx, roundRect(4, 2, 2, 28, 1), "rgba(255, 245, 220, 0.6)");
}

export const gaugePictures: Picture[] = [
  { id: "common/gauge_base", w: OUTER_W, h: OUTER_H, draw: drawBase },
  { id: "common/gauge_fill", w: BAR_W, h: BAR_H, draw: drawFill },
  { id: "common/gauge_frame", w: OUTER_W, h: OUTER_H, draw: drawFrame },
  { id: "common/gauge_divider", w: 6, h: 32, draw: drawDivider },
];
