import type { HotspotShape, Rect, Size, WindowDoc } from "../../content/types";
import type { EngineState } from "../EngineState";
import { listOf, rectOf, sizeOf } from "../layout/documentValues";
import { contentOf, type ViewContent } from "../layout/ViewSelection";
import type { CanvasFit } from "../layout/windowFit";

/** What the selection marks read of the engine. */
export type SelectionView = Readonly<Pick<
  EngineState,
  "buttonRect" | "gaugeRects" | "groupFrame" | "hotspotShape" | "layerBox" | "selected" | "variantIndex"
  | "windowById" | "windowFit"
>>;

/** A selected circle hotspot on the surface. */
export interface SurfaceCircle {
  cx: number;
  cy: number;
  r: number;
}

/** The window's own lists, or those of the selected view; nothing for a view index the window lacks. */
function selectedContent(window: WindowDoc, viewIndex: number | undefined): ViewContent | null {
  if (viewIndex === undefined) return contentOf(window);
  const view = listOf(window.views)[viewIndex];
  return view ? contentOf(view) : null;
}

export function shapeBounds(shape: HotspotShape): Rect {
  switch (shape.type) {
    case "rect":
      return { x: shape.x, y: shape.y, w: shape.w, h: shape.h };
    case "circle":
      return { x: shape.cx - shape.r, y: shape.cy - shape.r, w: 2 * shape.r, h: 2 * shape.r };
    case "poly": {
      const points = listOf(shape.points);
      if (points.length === 0) return { x: 0, y: 0, w: 0, h: 0 };
      const xs = points.map((point) => point[0]);
      const ys = points.map((point) => point[1]);
      const x = Math.min(...xs);
      const y = Math.min(...ys);
      return { x, y, w: Math.max(...xs) - x, h: Math.max(...ys) - y };
    }
  }
}

export function canvasRectToSurface(fit: CanvasFit, rect: Rect): Rect {
  return { x: fit.offsetX + rect.x * fit.scale, y: fit.offsetY + rect.y * fit.scale, w: rect.w * fit.scale, h: rect.h * fit.scale };
}

/** The selection's rectangle in canvas pixels of its window; nothing for unknown windows or indexes. */
function canvasRectOf(engine: SelectionView, window: WindowDoc): Rect | null {
  const selected = engine.selected!;
  const content = selectedContent(window, selected.viewIndex);
  const index = selected.index ?? -1;
  const canvas: Size = sizeOf(window.canvas);
  if (!content) return null;
  switch (selected.kind) {
    case "group": {
      const group = content.groups[index];
      return group ? engine.groupFrame(content, group, canvas) : null;
    }
    case "layer": {
      const layer = content.layers[index];
      return layer ? engine.layerBox(layer, engine.variantIndex(layer), canvas, content) : null;
    }
    case "button": {
      const button = content.buttons[index];
      return button ? engine.buttonRect(window, button, content) : null;
    }
    case "slider": {
      const slider = listOf(window.sliders)[index];
      return slider ? rectOf(slider.rect) : null;
    }
    case "hotspot": {
      const hotspot = content.hotspots[index];
      return hotspot ? shapeBounds(engine.hotspotShape(window, hotspot)) : null;
    }
    case "window":
    case "view":
    case "gauge":
      return null;
  }
}

/** Where the studio's selection lies on the surface. */
export function selectionRect(engine: SelectionView, viewport: Size): Rect | null {
  const selected = engine.selected;
  if (!selected) return null;
  if (selected.kind === "gauge") return engine.gaugeRects(viewport).find(({ gauge }) => gauge.id === selected.id)?.rect ?? null;
  const window = selected.windowId === undefined ? undefined : engine.windowById(selected.windowId);
  if (!window) return null;
  const fit = engine.windowFit(window, viewport);
  if (selected.kind === "window" || selected.kind === "view") return fit.rect;
  const rect = canvasRectOf(engine, window);
  return rect ? canvasRectToSurface(fit, rect) : null;
}

/** The selected hotspot when it is a circle, on the surface. */
export function selectedCircle(engine: SelectionView, viewport: Size): SurfaceCircle | null {
  const selected = engine.selected;
  if (selected?.kind !== "hotspot" || selected.windowId === undefined) return null;
  const window = engine.windowById(selected.windowId);
  const hotspot = window && selectedContent(window, selected.viewIndex)?.hotspots[selected.index ?? -1];
  if (!window || !hotspot) return null;
  const shape = engine.hotspotShape(window, hotspot);
  if (shape.type !== "circle") return null;
  const fit = engine.windowFit(window, viewport);
  return { cx: fit.offsetX + shape.cx * fit.scale, cy: fit.offsetY + shape.cy * fit.scale, r: shape.r * fit.scale };
}
