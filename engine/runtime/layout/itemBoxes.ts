import type { Button, Hotspot, HotspotShape, Layer, Rect, Size } from "../../content/types";
import { numberOr } from "../../sim/jsonValues";
import { anchoredPoint, resolveAnchoredRect } from "./anchoredRect";
import { rectOf } from "./documentValues";
import { groupLayout, groupOf } from "./groupLayout";
import { naturalOf } from "./layerVariant";
import type { LayoutSources } from "./layoutSources";
import type { ViewContent } from "./ViewSelection";

/**
 * Where a layer is drawn and hit, in canvas pixels; nothing without a natural size. A grouped layer
 * takes its group box, moved by its variant offset; any other is placed with its anchor and with its
 * `align` as pivot, and with `stretch` its `w` and `h` (default: the natural size) are margins.
 */
export function layerBox(layer: Layer, index: number, canvas: Size, view: ViewContent, sources: LayoutSources): Rect | null {
  const natural = naturalOf(layer, index, sources);
  if (!natural) return null;
  const group = groupOf(layer, view);
  if (group) {
    const box = groupLayout(view, group, canvas, sources).boxes.get(layer);
    return box ? { ...box, x: box.x + natural.offsetX, y: box.y + natural.offsetY } : null;
  }
  const x = numberOr(layer.x, 0) + natural.offsetX;
  const y = numberOr(layer.y, 0) + natural.offsetY;
  if (!layer.stretch) {
    const corner = anchoredPoint(x, y, natural.w, natural.h, canvas, layer.anchor, layer.align);
    return { x: corner.x, y: corner.y, w: natural.w, h: natural.h };
  }
  const stored = { x, y, w: numberOr(layer.w, natural.w), h: numberOr(layer.h, natural.h) };
  return resolveAnchoredRect(stored, canvas, { anchor: layer.anchor, pivot: layer.align, stretch: layer.stretch });
}

/** A button's rectangle in canvas pixels; a grouped button that its group does not place has none. */
export function buttonRect(button: Button, canvas: Size, view: ViewContent, sources: LayoutSources): Rect | null {
  const group = groupOf(button, view);
  if (group) return groupLayout(view, group, canvas, sources).boxes.get(button) ?? null;
  return resolveAnchoredRect(rectOf(button.rect), canvas, button);
}

/** A hotspot's shape in canvas pixels: rectangles are placed with the hotspot's anchor; circles and polygons are used as stored. */
export function hotspotShape(hotspot: Hotspot, canvas: Size): HotspotShape {
  const { shape } = hotspot;
  if (typeof shape === "object" && shape !== null && shape.type !== "rect") return shape;
  return { type: "rect", ...resolveAnchoredRect(rectOf(shape), canvas, hotspot) };
}
