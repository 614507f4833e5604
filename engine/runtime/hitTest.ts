import type { Button, Hotspot, HotspotShape, Rect, Size, Slider, WindowDoc } from "../content/types";
import { isFiniteNumber } from "../sim/jsonValues";
import type { EngineState } from "./EngineState";
import type { CanvasPoint, Hit, SliderRef } from "./hitTypes";
import type { Point } from "./layout/anchoredRect";
import { rectOf } from "./layout/documentValues";
import { surfaceToCanvas } from "./layout/windowFit";

export type { CanvasPoint, CommandRow, Hit, SliderRef } from "./hitTypes";

/** What hit testing reads of the engine. */
export type HitView = Readonly<Pick<
  EngineState,
  "activeView" | "buttonRect" | "commandRects" | "commandsOpen" | "groupOf" | "hotspotShape"
  | "isButtonVisible" | "pictureSize" | "shownWindows" | "views" | "windowFit" | "world"
>>;

/** Canvas pixels either side of a slider that still grab it. */
const SLIDER_REACH_X = 8;
const SLIDER_MIN_REACH_Y = 10;
const KNOB_REACH_MARGIN = 4;

export function rectContains(rect: Rect, x: number, y: number): boolean {
  return x >= rect.x && x <= rect.x + rect.w && y >= rect.y && y <= rect.y + rect.h;
}

/** Edges count as inside; polygons by the even-odd rule. */
export function shapeContains(shape: HotspotShape, point: Point): boolean {
  const { x: px, y: py } = point;
  switch (shape.type) {
    case "rect":
      return rectContains(shape, px, py);
    case "circle":
      return (px - shape.cx) ** 2 + (py - shape.cy) ** 2 <= shape.r ** 2;
    case "poly":
      return polygonContains(Array.isArray(shape.points) ? shape.points : [], px, py);
  }
}

function polygonContains(points: readonly (readonly [number, number])[], px: number, py: number): boolean {
  let inside = false;
  for (let i = 0, j = points.length - 1; i < points.length; j = i++) {
    const [xi, yi] = points[i]!;
    const [xj, yj] = points[j]!;
    if (yi > py !== yj > py && px < ((xj - xi) * (py - yi)) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

export function findSliderIn(engine: HitView, window: WindowDoc, point: Point): Slider | null {
  for (const slider of engine.views.presentSliders(window)) {
    if (!engine.world.test(slider.visibleWhen) || isSliderLocked(engine, slider)) continue;
    const rect = rectOf(slider.rect);
    const knob = slider.knobImage === undefined ? undefined : engine.pictureSize(slider.knobImage);
    const reachY = Math.max(SLIDER_MIN_REACH_Y, (knob?.h ?? 0) / 2 + KNOB_REACH_MARGIN);
    const withinX = point.x >= rect.x - SLIDER_REACH_X && point.x <= rect.x + rect.w + SLIDER_REACH_X;
    if (withinX && Math.abs(point.y - (rect.y + rect.h / 2)) <= reachY) return slider;
  }
  return null;
}

/** A slider whose `lockWhen` holds cannot be grabbed (an absent condition never locks). */
export function isSliderLocked(engine: HitView, slider: Slider): boolean {
  return slider.lockWhen !== undefined && slider.lockWhen !== null && engine.world.test(slider.lockWhen);
}

export function findButtonIn(engine: HitView, window: WindowDoc, point: Point): Button | null {
  const view = engine.activeView(window);
  for (const button of view.buttons) {
    if (!engine.isButtonVisible(button)) continue;
    const group = engine.groupOf(button, view);
    if (group && !engine.world.test(group.visibleWhen)) continue;
    const rect = engine.buttonRect(window, button, view);
    if (rect && rectContains(rect, point.x, point.y)) return button;
  }
  return null;
}

/** A disabled hotspot lets the press through to the next one. */
export function findHotspotIn(engine: HitView, window: WindowDoc, point: Point): Hotspot | null {
  for (const hotspot of engine.activeView(window).hotspots) {
    if (shapeContains(engine.hotspotShape(window, hotspot), point) && engine.world.test(hotspot.enabledWhen)) return hotspot;
  }
  return null;
}

/** The shown windows under a surface point, top-most first, with the point in each window's canvas. */
function* windowsUnder(engine: HitView, x: number, y: number, viewport: Size): Generator<{ window: WindowDoc; point: Point }> {
  const windows = engine.shownWindows();
  for (let i = windows.length - 1; i >= 0; i--) {
    const window = windows[i]!;
    const fit = engine.windowFit(window, viewport);
    if (rectContains(fit.rect, x, y)) yield { window, point: surfaceToCanvas(fit, x, y) };
  }
}

/** The top-most shown window under the point that answers it; a window with a background stops the search. */
export function hitAt(engine: HitView, x: number, y: number, viewport: Size): Hit | null {
  for (const { window, point } of windowsUnder(engine, x, y, viewport)) {
    const slider = findSliderIn(engine, window, point);
    if (slider) return { window, point, slider };
    const button = findButtonIn(engine, window, point);
    if (button) return { window, point, button };
    const hotspot = findHotspotIn(engine, window, point);
    if (hotspot) return { window, point, hotspot };
    if (window.background !== "none") return { window, point };
  }
  return null;
}

export function toCanvas(engine: HitView, x: number, y: number, viewport: Size): CanvasPoint | null {
  for (const { window, point } of windowsUnder(engine, x, y, viewport)) return { windowId: window.id, x: point.x, y: point.y };
  return null;
}

/** From the bottom window up, the first slider within reach of the point. */
export function sliderAtScreen(engine: HitView, x: number, y: number, viewport: Size): SliderRef | null {
  for (const window of engine.shownWindows()) {
    const point = surfaceToCanvas(engine.windowFit(window, viewport), x, y);
    const slider = findSliderIn(engine, window, point);
    if (slider) return { window, slider };
  }
  return null;
}

export function findCommandAt(engine: HitView, x: number, y: number): string | null {
  if (!engine.commandsOpen) return null;
  return engine.commandRects.find((row) => rectContains(row.rect, x, y))?.commandId ?? null;
}

/** The slider value the pointer's canvas x stands for along the slider's rectangle. */
export function sliderValueAt(slider: Slider, canvasX: number): number {
  const rect = rectOf(slider.rect);
  const fraction = Math.min(1, Math.max(0, (canvasX - rect.x) / Math.max(1, rect.w)));
  const min = isFiniteNumber(slider.min) ? slider.min : 0;
  const max = isFiniteNumber(slider.max) ? slider.max : 1;
  return min + (max - min) * fraction;
}
