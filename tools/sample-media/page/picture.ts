import type { RandomSource } from "../../../engine/sim/random";
import type { Ctx } from "./ink";

/** One generated picture: its asset id, its pixel size and how to draw it on a cleared canvas of that size. */
export interface Picture {
  id: string;
  w: number;
  h: number;
  /** Backgrounds cover the screen and are written without an alpha channel. */
  opaque?: boolean;
  draw(ctx: Ctx, random: RandomSource): void;
}
