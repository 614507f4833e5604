import type { Size } from "../../content/types";
import type { EngineState } from "../EngineState";
import { rectContains, shapeContains, type CanvasPoint } from "../hitTest";
import { listOf, sizeOf } from "../layout/documentValues";
import { surfaceToCanvas } from "../layout/windowFit";

/** What edit picks read of the engine. */
export type PickView = Readonly<Pick<
  EngineState,
  "activeView" | "buttonRect" | "gaugeRects" | "holds" | "hotspotShape" | "isButtonVisible" | "layerBox"
  | "showHotspots" | "shownWindows" | "variantIndex" | "viewIndex" | "windowFit"
>>;

/** An element of a shown window (scene, common or open popup) under a point, as the studio selects it. */
export interface EditPick {
  kind: "button" | "hotspot" | "layer";
  windowId: string;
  index: number;
  /** The active view's index; absent for windows without views. */
  viewIndex?: number;
}

export interface GaugePick {
  kind: "gauge";
  id: string;
}

/** A surface point in a window's canvas and what lies under it there. */
export interface PointPicks {
  point: CanvasPoint;
  picks: EditPick[];
}

/** Gauge bars are thin; this much above and below still picks them. */
const GAUGE_REACH = 4;

/**
 * Everything of a shown window under a canvas point, top-most first: buttons, then hotspots (only while
 * they are shown), then layers.
 */
export function pickAllAt(engine: PickView, at: CanvasPoint): EditPick[] {
  const window = engine.shownWindows().find((candidate) => candidate.id === at.windowId);
  if (!window) return [];
  const view = engine.activeView(window);
  const viewIndex = listOf(window.views).length > 0 ? engine.viewIndex(window) : undefined;
  const pick = (kind: EditPick["kind"], index: number): EditPick =>
    viewIndex === undefined ? { kind, windowId: window.id, index } : { kind, windowId: window.id, index, viewIndex };
  const picks: EditPick[] = [];
  for (let i = view.buttons.length - 1; i >= 0; i--) {
    const button = view.buttons[i]!;
    if (!engine.isButtonVisible(button)) continue;
    const rect = engine.buttonRect(window, button, view);
    if (rect && rectContains(rect, at.x, at.y)) picks.push(pick("button", i));
  }
  if (engine.showHotspots) {
    for (let i = view.hotspots.length - 1; i >= 0; i--) {
      if (shapeContains(engine.hotspotShape(window, view.hotspots[i]!), at)) picks.push(pick("hotspot", i));
    }
  }
  for (let i = view.layers.length - 1; i >= 0; i--) {
    const layer = view.layers[i]!;
    if (!engine.holds(layer.visibleWhen)) continue;
    const box = engine.layerBox(layer, engine.variantIndex(layer), sizeOf(window.canvas), view);
    if (box && rectContains(box, at.x, at.y)) picks.push(pick("layer", i));
  }
  return picks;
}

/**
 * The window that answers a surface point: from the top, the first one under it with picks; else the
 * top-most one with a background, else the top-most one at all, without picks. An open popup answers
 * for everything under it, as it does in play: nothing behind it is reached through it.
 */
export function pickAnyAt(engine: PickView, x: number, y: number, viewport: Size): PointPicks | null {
  const windows = engine.shownWindows();
  let backed: PointPicks | null = null;
  let topmost: PointPicks | null = null;
  for (let i = windows.length - 1; i >= 0; i--) {
    const window = windows[i]!;
    const fit = engine.windowFit(window, viewport);
    if (!rectContains(fit.rect, x, y)) continue;
    const canvas = surfaceToCanvas(fit, x, y);
    const point = { windowId: window.id, x: canvas.x, y: canvas.y };
    const picks = pickAllAt(engine, point);
    if (picks.length > 0 || window.popup === true) return { point, picks };
    topmost ??= { point, picks };
    if (window.background !== "none") backed ??= { point, picks };
  }
  return backed ?? topmost;
}

/** A gauge bar under a surface point; none where an open popup covers the bars. */
export function pickScreenAt(engine: PickView, x: number, y: number, viewport: Size): GaugePick | null {
  if (engine.shownWindows().some((window) => window.popup === true && rectContains(engine.windowFit(window, viewport).rect, x, y))) return null;
  for (const { gauge, rect } of engine.gaugeRects(viewport)) {
    const widened = { x: rect.x, y: rect.y - GAUGE_REACH, w: rect.w, h: rect.h + 2 * GAUGE_REACH };
    if (rectContains(widened, x, y)) return { kind: "gauge", id: gauge.id };
  }
  return null;
}
