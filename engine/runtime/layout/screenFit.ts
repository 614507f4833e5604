import type { Meta, Size } from "../../content/types";
import type { Point } from "./anchoredRect";

/** The virtual screen on the surface: one uniform scale, centred, bars on two sides. */
export interface ScreenFit {
  scale: number;
  padX: number;
  padY: number;
  /** Size of the virtual screen in surface pixels. */
  vw: number;
  vh: number;
}

export type VirtualSize = Pick<Meta, "virtualWidth" | "virtualHeight">;

export function screenFit(virtual: VirtualSize, viewport: Size): ScreenFit {
  const scale = Math.min(viewport.w / virtual.virtualWidth, viewport.h / virtual.virtualHeight);
  const vw = virtual.virtualWidth * scale;
  const vh = virtual.virtualHeight * scale;
  return { scale, padX: (viewport.w - vw) / 2, padY: (viewport.h - vh) / 2, vw, vh };
}

/** A surface point in virtual pixels. */
export function toVirtual(x: number, y: number, fit: ScreenFit): Point {
  return { x: (x - fit.padX) / fit.scale, y: (y - fit.padY) / fit.scale };
}

/**
 * Surface pixels per page pixel for a window of `page` page pixels showing the virtual screen: the
 * device pixel ratio, but never more than the virtual screen needs to be drawn at its own resolution,
 * and never less than one surface pixel per page pixel. A 1920×1080 game in a 1600×980 window at ratio
 * 2 draws 1920×1176 pixels, which the compositor scales to the screen, instead of 3200×1960.
 */
export function surfaceRatio(virtual: VirtualSize, page: Size, deviceRatio: number): number {
  const ratio = deviceRatio > 0 ? deviceRatio : 1;
  const fit = Math.min(page.w / virtual.virtualWidth, page.h / virtual.virtualHeight);
  if (!(fit > 0) || !Number.isFinite(fit)) return ratio;
  return Math.min(ratio, Math.max(1, 1 / fit));
}
