// Brickwork: staggered courses of slightly varied bricks over dark mortar, for the kiln and its peephole.
import type { RandomSource } from "../../../engine/sim/random";
import { between } from "../between";
import { fill, roundRect, type Ctx } from "./ink";
import { BRICK } from "./palette";

const SHADES = [BRICK.base, BRICK.light, BRICK.dark, "#b0603f", "#954a33"];

/** Fills the rectangle with bricks; the caller clips it to the wall's shape. */
export function drawBricks(ctx: Ctx, random: RandomSource, x: number, y: number, w: number, h: number, brickW = 88, brickH = 38): void {
  fill(ctx, roundRect(x, y, w, h, 0), BRICK.mortar);
  for (let row = 0; row * brickH < h; row++) {
    const shift = row % 2 ? brickW / 2 : 0;
    for (let bx = x - shift; bx < x + w; bx += brickW) {
      const shade = SHADES[Math.floor(random() * SHADES.length)]!;
      const brick = roundRect(bx + 2, y + row * brickH + 2, brickW - 4, brickH - 4, 5);
      fill(ctx, brick, shade);
      // A lighter top edge and a darker bottom edge give each brick a little depth.
      fill(ctx, roundRect(bx + 5, y + row * brickH + 4, brickW - 10, 4, 2), "rgba(255,220,190,0.18)");
      fill(ctx, roundRect(bx + 4, y + row * brickH + brickH - 9, brickW - 8, 4, 2), "rgba(40,16,10,0.22)");
      if (random() < 0.25) fill(ctx, roundRect(bx + between(random, 10, brickW - 30), y + row * brickH + between(random, 10, brickH - 16), between(random, 6, 18), 3, 1.5), "rgba(40,16,10,0.3)");
    }
  }
}
