import type { HotspotShape } from "../../content/types";
import type { Rgb } from "../drawing/parseHexColor";
import { listOf } from "../layout/documentValues";
import type { CanvasFit } from "../layout/windowFit";
import { dotAt, edgeQuads, type MarkQuad } from "./markQuad";

const HOVERED: Rgb = [0.3, 0.95, 1];
const ENABLED: Rgb = [0.15, 0.65, 0.7];
const DISABLED: Rgb = [0.6, 0.25, 0.25];
const POLY_HOVERED: Rgb = [0.3, 0.92, 1];
const POLY: Rgb = [0.2, 0.75, 0.82];
const CIRCLE_STRIPS = 22;
/** Each strip reaches a little into the next so that no seam shows between them. */
const STRIP_OVERLAP = 0.6;

export interface HotspotLook {
  hovered: boolean;
  enabled: boolean;
}

/** A hotspot's shape drawn over its window, added to what lies below so that it shows on dark and light. */
export function hotspotOutline(shape: HotspotShape, fit: CanvasFit, look: HotspotLook): MarkQuad[] {
  const { hovered } = look;
  const color = !look.enabled ? DISABLED : hovered ? HOVERED : ENABLED;
  const line = Math.max(1.5, 2 * fit.scale);
  const edgeAlpha = hovered ? 0.95 : 0.6;
  switch (shape.type) {
    case "rect": {
      const x = fit.offsetX + shape.x * fit.scale;
      const y = fit.offsetY + shape.y * fit.scale;
      const w = shape.w * fit.scale;
      const h = shape.h * fit.scale;
      return [{ x, y, w, h, color, alpha: hovered ? 0.1 : 0.04, blend: "add" }, ...edgeQuads(x, y, w, h, line, color, edgeAlpha, "add")];
    }
    case "circle": {
      const cx = fit.offsetX + shape.cx * fit.scale;
      const cy = fit.offsetY + shape.cy * fit.scale;
      const r = shape.r * fit.scale;
      const quads: MarkQuad[] = [];
      const strip = (2 * r) / CIRCLE_STRIPS;
      for (let i = 0; i < CIRCLE_STRIPS; i++) {
        const top = cy - r + i * strip;
        const half = Math.sqrt(Math.max(0, r * r - (top + strip / 2 - cy) ** 2));
        quads.push({ x: cx - half, y: top, w: 2 * half, h: strip + STRIP_OVERLAP, color, alpha: hovered ? 0.16 : 0.08, blend: "add" });
      }
      const dots = Math.max(32, Math.round(0.9 * r));
      for (let i = 0; i < dots; i++) {
        const angle = (2 * Math.PI * i) / dots;
        quads.push(dotAt(cx + r * Math.cos(angle), cy + r * Math.sin(angle), line, color, edgeAlpha, "add"));
      }
      return quads;
    }
    case "poly":
      return polyOutline(shape.points, fit, hovered);
  }
}

function polyOutline(stored: readonly (readonly [number, number])[], fit: CanvasFit, hovered: boolean): MarkQuad[] {
  const points = listOf(stored).map(([x, y]) => [fit.offsetX + x * fit.scale, fit.offsetY + y * fit.scale] as const);
  const dot = Math.max(2, 2.5 * fit.scale);
  const spacing = Math.max(3, 1.4 * dot);
  const color = hovered ? POLY_HOVERED : POLY;
  const quads: MarkQuad[] = [];
  points.forEach(([x0, y0], i) => {
    const [x1, y1] = points[(i + 1) % points.length]!;
    const steps = Math.max(1, Math.ceil(Math.hypot(x1 - x0, y1 - y0) / spacing));
    for (let s = 0; s < steps; s++) {
      const t = s / steps;
      quads.push(dotAt(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, dot, color, hovered ? 0.42 : 0.3, "add"));
    }
  });
  for (const [x, y] of points) quads.push(dotAt(x, y, 2.2 * dot, color, hovered ? 0.6 : 0.45, "add"));
  return quads;
}
