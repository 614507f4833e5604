import type { RandomSource } from "../../engine/sim/random";

/** A uniform number from `low` to `high`, from one draw. */
export function between(random: RandomSource, low: number, high: number): number {
  return low + (high - low) * random();
}
