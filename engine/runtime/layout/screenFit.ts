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
