import type { Rect, Size, WindowDoc } from "../../content/types";
import { resolveAnchoredRect, type Point } from "./anchoredRect";
import { rectOf, sizeOf } from "./documentValues";
import { screenFit, type VirtualSize } from "./screenFit";

/** Where a window's canvas lands: canvas point p is at (offsetX + p.x × scale, offsetY + p.y × scale). */
export interface CanvasFit {
  scale: number;
  offsetX: number;
  offsetY: number;
}

/** A window on the surface: its rectangle in surface pixels and its canvas fitted into it. */
export interface WindowFit extends CanvasFit {
  rect: Rect;
}

const UNIT_SQUARE: Size = { w: 1, h: 1 };

/** The window's rectangle as fractions of the virtual screen, before its anchor is applied. */
export function rectFraction(window: WindowDoc, virtual: VirtualSize): Rect {
  const rect = rectOf(window.rect);
  if (window.rectUnit !== "px") return rect;
  return {
    x: rect.x / virtual.virtualWidth,
    y: rect.y / virtual.virtualHeight,
    w: rect.w / virtual.virtualWidth,
    h: rect.h / virtual.virtualHeight,
  };
}

/** The placed window rectangle in fractions of the virtual screen. */
function placedFraction(window: WindowDoc, virtual: VirtualSize): Rect {
  return resolveAnchoredRect(rectFraction(window, virtual), UNIT_SQUARE, window);
}

/** The canvas scaled uniformly and centred in `rect`; a different aspect leaves empty bands inside it. */
function fitCanvas(canvas: Size, rect: Rect): CanvasFit {
  const scale = Math.min(rect.w / canvas.w, rect.h / canvas.h);
  return {
    scale,
    offsetX: rect.x + (rect.w - canvas.w * scale) / 2,
    offsetY: rect.y + (rect.h - canvas.h * scale) / 2,
  };
}

export function windowFit(window: WindowDoc, virtual: VirtualSize, viewport: Size): WindowFit {
  const fit = screenFit(virtual, viewport);
  const f = placedFraction(window, virtual);
  const rect = { x: fit.padX + f.x * fit.vw, y: fit.padY + f.y * fit.vh, w: f.w * fit.vw, h: f.h * fit.vh };
  return { rect, ...fitCanvas(sizeOf(window.canvas), rect) };
}

/** The same fit in virtual pixels, without a surface. */
export function windowFitVirtual(window: WindowDoc, virtual: VirtualSize): CanvasFit {
  const f = placedFraction(window, virtual);
  const rect = { x: f.x * virtual.virtualWidth, y: f.y * virtual.virtualHeight, w: f.w * virtual.virtualWidth, h: f.h * virtual.virtualHeight };
  return fitCanvas(sizeOf(window.canvas), rect);
}

export function canvasToSurface(fit: CanvasFit, x: number, y: number): Point {
  return { x: fit.offsetX + x * fit.scale, y: fit.offsetY + y * fit.scale };
}

export function surfaceToCanvas(fit: CanvasFit, x: number, y: number): Point {
  return { x: (x - fit.offsetX) / fit.scale, y: (y - fit.offsetY) / fit.scale };
}
