import { hsvToRgb } from "../../engine/runtime/uiActions";

/** One turn of the tint test's hue sweep. */
const CYCLE_MS = 4200;
const SATURATION = 0.5;

/** The tint test's colour at a moment of the page clock. */
export function tintAt(timeMs: number): [number, number, number] {
  return hsvToRgb((timeMs / CYCLE_MS) % 1, SATURATION, 1);
}
