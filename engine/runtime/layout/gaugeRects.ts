import type { Gauge, ProjectDoc, Rect, SceneDoc, Size } from "../../content/types";
import { resolveAnchoredRect } from "./anchoredRect";
import { listOf } from "./documentValues";
import { screenFit, type VirtualSize } from "./screenFit";

export interface GaugeRect {
  gauge: Gauge;
  /** Surface pixels. */
  rect: Rect;
}

/** The gauges live in the scene, in its order, each once; ids the project does not define are left out. */
export function enabledGauges(project: ProjectDoc, scene: SceneDoc): Gauge[] {
  const gauges = listOf(project.gauges);
  const ids = new Set(listOf(scene.enabledGauges));
  return [...ids].map((id) => gauges.find((gauge) => gauge.id === id)).filter((gauge) => gauge !== undefined);
}

/** Slot `index` of the default column in the lower right, in virtual pixels. */
function defaultSlot(virtual: VirtualSize, index: number): Rect {
  const { virtualWidth: w, virtualHeight: h } = virtual;
  return { x: 0.693 * w, y: (0.7 + index * (0.022 + 0.014)) * h, w: 0.295 * w, h: 0.022 * h };
}

/** The bars of the scene's gauges on the surface; gauges without `rect` stack in the default column. */
export function gaugeRects(project: ProjectDoc, scene: SceneDoc, viewport: Size): GaugeRect[] {
  const { meta } = project;
  const fit = screenFit(meta, viewport);
  const screen = { w: meta.virtualWidth, h: meta.virtualHeight };
  let stacked = 0;
  return enabledGauges(project, scene).map((gauge) => {
    const v = gauge.rect ? resolveAnchoredRect(gauge.rect, screen, gauge) : defaultSlot(meta, stacked++);
    return { gauge, rect: { x: fit.padX + v.x * fit.scale, y: fit.padY + v.y * fit.scale, w: v.w * fit.scale, h: v.h * fit.scale } };
  });
}

/** The rounded virtual rectangle of a gauge's default slot, by its place among the enabled gauges (0 when not enabled). */
export function defaultGaugeRect(project: ProjectDoc, scene: SceneDoc, gaugeId: string): Rect {
  const index = Math.max(0, enabledGauges(project, scene).findIndex((gauge) => gauge.id === gaugeId));
  const slot = defaultSlot(project.meta, index);
  return { x: Math.round(slot.x), y: Math.round(slot.y), w: Math.round(slot.w), h: Math.round(slot.h) };
}
