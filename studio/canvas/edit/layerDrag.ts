import type { Group, Layer } from "../../../engine/content/types";
import { anchorPoint } from "../../../engine/runtime/layout/anchoredRect";
import { numberOr } from "../../../engine/sim/jsonValues";
import type { Drag, EditContext } from "./Drag";
import { partFrame, snapShift, surfaceScale, type PartLocation } from "./partPlace";
import { roundTo } from "./rectDrag";

export const LAYER_LABEL = "レイヤーを動かす";
export const GROUP_LABEL = "グループを動かす";

const SNAPPED_DECIMALS = 3;

/** Moves a layer by whole window-canvas units; with snapping, its `align` point lands on the grid. */
export function layerDrag(context: EditContext, at: PartLocation, pressX: number, pressY: number): Drag | null {
  const frame = partFrame(context, at);
  const start = frame?.box.layers[at.index];
  if (!frame || !start) return null;
  const from = { x: numberOr(start.x, 0), y: numberOr(start.y, 0) };
  const scale = surfaceScale(context, frame.window);
  return {
    label: LAYER_LABEL,
    cursor: "grabbing",
    moveTo(x, y) {
      const now = partFrame(context, at);
      const layer: Layer | undefined = now?.box.layers[at.index];
      if (!now || !layer || !(scale > 0)) return null;
      layer.x = Math.round(from.x + (x - pressX) / scale);
      layer.y = Math.round(from.y + (y - pressY) / scale);
      const box = context.engine.layerBox(layer, context.engine.variantIndex(layer), now.canvas, now.view);
      if (box) {
        const shift = snapShift(context, now.window, box, anchorPoint(layer.align));
        if (shift.x !== 0 || shift.y !== 0) {
          layer.x = roundTo(layer.x + shift.x, SNAPPED_DECIMALS);
          layer.y = roundTo(layer.y + shift.y, SNAPPED_DECIMALS);
        }
      }
      return `${layer.name}  x ${layer.x}  y ${layer.y}`;
    },
  };
}

/** Moves a group by whole units; with snapping, its `pivot` point lands on the grid. */
export function groupDrag(context: EditContext, at: PartLocation, pressX: number, pressY: number): Drag | null {
  const frame = partFrame(context, at);
  const start = frame?.box.groups?.[at.index];
  if (!frame || !start) return null;
  const from = { x: numberOr(start.x, 0), y: numberOr(start.y, 0) };
  const scale = surfaceScale(context, frame.window);
  return {
    label: GROUP_LABEL,
    cursor: "grabbing",
    moveTo(x, y) {
      const now = partFrame(context, at);
      const group: Group | undefined = now?.box.groups?.[at.index];
      if (!now || !group || !(scale > 0)) return null;
      group.x = Math.round(from.x + (x - pressX) / scale);
      group.y = Math.round(from.y + (y - pressY) / scale);
      const box = context.engine.groupFrame(now.view, group, now.canvas);
      const shift = snapShift(context, now.window, box, anchorPoint(group.pivot));
      if (shift.x !== 0 || shift.y !== 0) {
        group.x = roundTo(group.x + shift.x, SNAPPED_DECIMALS);
        group.y = roundTo(group.y + shift.y, SNAPPED_DECIMALS);
      }
      return `${group.name || group.id}  x ${group.x}  y ${group.y}`;
    },
  };
}
