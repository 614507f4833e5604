import type { Size } from "../../engine/content/types";

/** The canvas on the page (CSS pixels) and its drawing surface (device pixels). */
export interface CanvasSize {
  display: Size;
  pixels: Size;
}

/**
 * The largest canvas of the virtual screen's aspect that fits the container; nothing for a container
 * smaller than a pixel, which is what a collapsed or not yet laid out stage reports.
 */
export function canvasSize(container: Size, virtual: Size, ratio: number): CanvasSize | null {
  if (!(container.w >= 1 && container.h >= 1 && virtual.w > 0 && virtual.h > 0)) return null;
  const scale = Math.min(container.w / virtual.w, container.h / virtual.h);
  const display = { w: Math.floor(virtual.w * scale), h: Math.floor(virtual.h * scale) };
  const pixels = { w: Math.max(1, Math.round(display.w * ratio)), h: Math.max(1, Math.round(display.h * ratio)) };
  return { display, pixels };
}
