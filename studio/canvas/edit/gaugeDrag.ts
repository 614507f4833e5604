import type { Gauge } from "../../../engine/content/types";
import { resolveAnchoredRect } from "../../../engine/runtime/layout/anchoredRect";
import { dragAnchored, VIRTUAL_SPACE } from "./anchoredDrag";
import type { Drag, EditContext } from "./Drag";
import { handleAt, handleCursor, type DragMode } from "./handles";

export const GAUGE_LABEL = "ゲージを動かす";

const MIN_SIZE = 8;

/**
 * Moves or resizes a gauge bar in the virtual screen by whole virtual pixels. A gauge drawn in the
 * default column gets that rectangle as its own first, inside the same step.
 */
export function gaugeDrag(context: EditContext, gaugeId: string, pressX: number, pressY: number): Drag | null {
  const { engine, store, viewport } = context;
  const find = (): Gauge | undefined => store.project.gauges.find((gauge) => gauge.id === gaugeId);
  const gauge = find();
  if (!gauge) return null;
  const { virtualWidth, virtualHeight } = store.project.meta;
  const parent = { w: virtualWidth, h: virtualHeight };
  const area = engine.screenArea(viewport);
  const stored = gauge.rect ? { ...gauge.rect } : engine.defaultGaugeRect(gaugeId);
  const resolved = resolveAnchoredRect(stored, parent, gauge);
  const mode: DragMode = handleAt(resolved, (pressX - area.padX) / area.scale, (pressY - area.padY) / area.scale) ?? "move";
  const item = { stored, parent, fields: gauge, space: VIRTUAL_SPACE, min: MIN_SIZE, decimals: 3 };
  return {
    label: GAUGE_LABEL,
    cursor: handleCursor(mode),
    begin() {
      const live = find();
      if (live && !live.rect) live.rect = { ...stored };
    },
    moveTo(x, y) {
      const live = find();
      if (!live || !(area.scale > 0)) return null;
      live.rect = dragAnchored(item, mode, Math.round((x - pressX) / area.scale), Math.round((y - pressY) / area.scale), context.snapStep);
      const { x: gx, y: gy, w, h } = live.rect;
      return `${live.label || live.id}  x ${gx}  y ${gy}  ${w}×${h}`;
    },
  };
}
