import type { WindowDoc } from "../../../engine/content/types";
import { rectOf } from "../../../engine/runtime/layout/documentValues";
import { dragAnchored, type AnchoredItem } from "./anchoredDrag";
import type { Drag, EditContext } from "./Drag";
import { handleCursor, type DragMode } from "./handles";

const MIN_FRACTION = 0.05;
const MIN_PIXELS = 40;
const DECIMALS = 6;

export const WINDOW_LABEL = "ウィンドウを動かす";

/** The window's rectangle in its stored units: fractions of the virtual screen, or virtual pixels for "px". */
function windowItem(window: WindowDoc, virtualWidth: number, virtualHeight: number): AnchoredItem {
  const px = window.rectUnit === "px";
  return {
    stored: { ...rectOf(window.rect) },
    parent: px ? { w: virtualWidth, h: virtualHeight } : { w: 1, h: 1 },
    fields: window,
    space: { offsetX: 0, offsetY: 0, scaleX: px ? 1 : virtualWidth, scaleY: px ? 1 : virtualHeight },
    min: px ? MIN_PIXELS : MIN_FRACTION,
    clampToParent: true,
    decimals: DECIMALS,
  };
}

export function windowNote(window: WindowDoc): string {
  const px = window.rectUnit === "px";
  const digits = px ? 0 : 3;
  const unit = px ? "px" : "";
  const { x, y, w, h } = rectOf(window.rect);
  const f = (value: number) => value.toFixed(digits) + unit;
  return `${window.title || window.id}  x ${f(x)}  y ${f(y)}  ${f(w)}×${f(h)}`;
}

/** Moves a window, or resizes it by an edge or corner, keeping it on the screen and above its minimum size. */
export function windowDrag(context: EditContext, windowId: string, mode: DragMode, pressX: number, pressY: number): Drag | null {
  const { engine, store, viewport } = context;
  const start = store.windowById(windowId);
  if (!start) return null;
  const { virtualWidth, virtualHeight } = store.project.meta;
  const item = windowItem(start, virtualWidth, virtualHeight);
  const area = engine.screenArea(viewport);
  return {
    label: WINDOW_LABEL,
    cursor: handleCursor(mode),
    moveTo(x, y) {
      const window = store.windowById(windowId);
      if (!window || !(area.scale > 0)) return null;
      const dx = (x - pressX) / area.scale / item.space.scaleX;
      const dy = (y - pressY) / area.scale / item.space.scaleY;
      window.rect = dragAnchored(item, mode, dx, dy, context.snapStep);
      return windowNote(window);
    },
  };
}
