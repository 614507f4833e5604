import type { Rect } from "../content/types";
import { clamp } from "../sim/definitions";

/** The value a press at virtual x sets on a slider track: 0 at its left end, 1 at its right end. */
export function trackFraction(track: Rect, x: number): number {
  return clamp((x - track.x) / Math.max(1, track.w), 0, 1);
}
