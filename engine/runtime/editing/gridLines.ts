import type { Rgb } from "../drawing/parseHexColor";
import type { ScreenFit } from "../layout/screenFit";
import type { MarkQuad } from "./markQuad";

const DARK: Rgb = [0.05, 0.11, 0.13];
const LIGHT: Rgb = [0.86, 0.98, 1];
const LIGHT_SHARE = 0.75;
const MAJOR_ALPHA = 0.16;
const MINOR_ALPHA = 0.07;
const MIN_STEP = 4;
const MAJOR_EVERY = 5;
/** Surface height per pixel of line thickness, so that the grid stays visible on large surfaces. */
const HEIGHT_PER_THICKNESS = 900;

/**
 * The edit grid over the virtual screen: `size` virtual pixels apart, each line dark with a light line
 * beside it so that it shows on any picture. Too dense a grid keeps only its every fifth line.
 */
export function gridLines(area: ScreenFit, size: number, surfaceHeight: number): MarkQuad[] {
  if (!(size > 0)) return [];
  const step = size * area.scale;
  const onlyMajor = step < MIN_STEP;
  const drawnStep = onlyMajor ? step * MAJOR_EVERY : step;
  if (drawnStep < MIN_STEP) return [];
  const t = Math.max(1, Math.round(surfaceHeight / HEIGHT_PER_THICKNESS));
  const lines: MarkQuad[] = [];
  const alphaOf = (i: number) => (onlyMajor || i % MAJOR_EVERY === 0 ? MAJOR_ALPHA : MINOR_ALPHA);
  for (let i = 0; i * drawnStep <= area.vw + 0.5; i++) {
    const x = Math.round(area.padX + i * drawnStep);
    const alpha = alphaOf(i);
    lines.push({ x, y: area.padY, w: t, h: area.vh, color: DARK, alpha, blend: "normal" });
    lines.push({ x: x + t, y: area.padY, w: t, h: area.vh, color: LIGHT, alpha: alpha * LIGHT_SHARE, blend: "normal" });
  }
  for (let i = 0; i * drawnStep <= area.vh + 0.5; i++) {
    const y = Math.round(area.padY + i * drawnStep);
    const alpha = alphaOf(i);
    lines.push({ x: area.padX, y, w: area.vw, h: t, color: DARK, alpha, blend: "normal" });
    lines.push({ x: area.padX, y: y + t, w: area.vw, h: t, color: LIGHT, alpha: alpha * LIGHT_SHARE, blend: "normal" });
  }
  return lines;
}
