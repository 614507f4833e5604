import type { ProjectDoc, Rect } from "../../../engine/content/types";
import { resolveAnchoredRect, storeAnchoredRect } from "../../../engine/runtime/layout/anchoredRect";
import { rectOf } from "../../../engine/runtime/layout/documentValues";
import { numberOr } from "../../../engine/sim/jsonValues";
import { findBox } from "../../ops/box";
import type { Selection } from "../../store/Selection";
import type { StudioStore } from "../../store/StudioStore";
import { isRectShape } from "./hotspotDrag";
import { roundTo } from "./rectDrag";
import { windowNote } from "./windowDrag";

const clamp = (value: number, low: number, high: number) => Math.max(low, Math.min(high, value));

/**
 * The change that moves the selection by (`dx`, `dy`) virtual pixels (a window) or window-canvas units
 * (its parts and gauges), and the note it leaves; nothing for selections that arrow keys do not move. A
 * gauge drawn in the default column (`defaultGaugeRect`) takes that rectangle as its own first.
 */
export function nudgeChange(
  store: StudioStore,
  selection: Selection | null,
  dx: number,
  dy: number,
  defaultGaugeRect: (gaugeId: string) => Rect,
): (() => string) | null {
  if (!selection || !store.loaded) return null;
  const meta: ProjectDoc["meta"] = store.project.meta;
  switch (selection.kind) {
    case "window": {
      const window = store.windowById(selection.windowId);
      if (!window) return null;
      return () => {
        const rect = rectOf(window.rect);
        const px = window.rectUnit === "px";
        const [w, h] = px ? [meta.virtualWidth, meta.virtualHeight] : [1, 1];
        const stepX = px ? dx : dx / meta.virtualWidth;
        const stepY = px ? dy : dy / meta.virtualHeight;
        window.rect = { ...rect, x: roundTo(clamp(rect.x + stepX, 0, w), 6), y: roundTo(clamp(rect.y + stepY, 0, h), 6) };
        return windowNote(window);
      };
    }
    case "gauge": {
      const gauge = store.project.gauges.find((each) => each.id === selection.id);
      if (!gauge) return null;
      return () => {
        const parent = { w: meta.virtualWidth, h: meta.virtualHeight };
        const drawn = resolveAnchoredRect(gauge.rect ? rectOf(gauge.rect) : defaultGaugeRect(gauge.id), parent, gauge);
        const moved = storeAnchoredRect({ ...drawn, x: drawn.x + dx, y: drawn.y + dy }, parent, gauge);
        gauge.rect = { x: roundTo(moved.x, 3), y: roundTo(moved.y, 3), w: roundTo(moved.w, 3), h: roundTo(moved.h, 3) };
        return `${gauge.label || gauge.id}  x ${gauge.rect.x}  y ${gauge.rect.y}`;
      };
    }
    case "layer":
    case "button":
    case "hotspot": {
      const box = findBox(store, selection.windowId, selection.viewIndex)?.box;
      if (!box) return null;
      if (selection.kind === "layer") {
        const layer = box.layers[selection.index];
        return layer
          ? () => {
              layer.x = numberOr(layer.x, 0) + dx;
              layer.y = numberOr(layer.y, 0) + dy;
              return `${layer.name}  x ${layer.x}  y ${layer.y}`;
            }
          : null;
      }
      if (selection.kind === "button") {
        const button = box.buttons?.[selection.index];
        return button
          ? () => {
              const rect = rectOf(button.rect);
              button.rect = { ...rect, x: rect.x + dx, y: rect.y + dy };
              return `${button.label || button.id}  x ${button.rect.x}  y ${button.rect.y}`;
            }
          : null;
      }
      const hotspot = box.hotspots?.[selection.index];
      return hotspot && isRectShape(hotspot)
        ? () => {
            const rect = rectOf(hotspot.shape as Rect);
            hotspot.shape = { type: "rect", ...rect, x: rect.x + dx, y: rect.y + dy };
            return `${hotspot.label || hotspot.id}  x ${rect.x + dx}  y ${rect.y + dy}`;
          }
        : null;
    }
    default:
      return null;
  }
}
