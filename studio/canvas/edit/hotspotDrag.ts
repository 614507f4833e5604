import type { Hotspot, Rect } from "../../../engine/content/types";
import { rectOf } from "../../../engine/runtime/layout/documentValues";
import { dragAnchored } from "./anchoredDrag";
import type { Drag, EditContext } from "./Drag";
import { handleCursor, type DragMode } from "./handles";
import { canvasSpace, partFrame, surfaceScale, type PartLocation } from "./partPlace";

export const HOTSPOT_LABEL = "当たり判定を動かす";
export const POLY_MOVE_LABEL = "判定を動かす";
export const VERTEX_MOVE_LABEL = "頂点を動かす";
export const VERTEX_ADD_LABEL = "頂点を追加";
export const VERTEX_DELETE_LABEL = "頂点を削除";

const MIN_SIZE = 8;
const DECIMALS = 3;

type Points = [number, number][];

/** Circles and polygons say so; anything else is drawn and hit as a rectangle. */
export function isRectShape(hotspot: Hotspot): boolean {
  const { shape } = hotspot;
  return typeof shape !== "object" || shape === null || (shape.type !== "circle" && shape.type !== "poly");
}

function hotspotAt(context: EditContext, at: PartLocation): { hotspot: Hotspot; scale: number } | undefined {
  const frame = partFrame(context, at);
  const hotspot = frame?.box.hotspots?.[at.index];
  return frame && hotspot ? { hotspot, scale: surfaceScale(context, frame.window) } : undefined;
}

/** Moves or resizes a rectangular hotspot by whole units, snapped as a free button is. */
export function rectHotspotDrag(context: EditContext, at: PartLocation, mode: DragMode, pressX: number, pressY: number): Drag | null {
  const frame = partFrame(context, at);
  const start = frame?.box.hotspots?.[at.index];
  if (!frame || !start || !isRectShape(start)) return null;
  const item = { stored: { ...rectOf(start.shape as Rect) }, parent: frame.canvas, fields: start, space: canvasSpace(context, frame.window), min: MIN_SIZE, decimals: DECIMALS };
  const scale = surfaceScale(context, frame.window);
  return {
    label: HOTSPOT_LABEL,
    cursor: handleCursor(mode),
    moveTo(x, y) {
      const hotspot = hotspotAt(context, at)?.hotspot;
      if (!hotspot || !isRectShape(hotspot) || !(scale > 0)) return null;
      const rect = dragAnchored(item, mode, Math.round((x - pressX) / scale), Math.round((y - pressY) / scale), context.snapStep);
      hotspot.shape = { type: "rect", ...rect };
      return `${hotspot.label || hotspot.id}  x ${rect.x}  y ${rect.y}  ${rect.w}×${rect.h}`;
    },
  };
}

function polygonPoints(hotspot: Hotspot | undefined): Points | undefined {
  return hotspot?.shape.type === "poly" && Array.isArray(hotspot.shape.points) ? hotspot.shape.points : undefined;
}

/**
 * Drags one vertex of a polygon hotspot (`vertex`), or the whole polygon (`vertex` null), by whole
 * units. `insertAt` first inserts a vertex at that point after the vertex before it, inside the same step.
 */
export function polygonDrag(
  context: EditContext,
  at: PartLocation,
  vertex: number | null,
  pressX: number,
  pressY: number,
  insertAt?: [number, number],
): Drag | null {
  const found = hotspotAt(context, at);
  const points = polygonPoints(found?.hotspot);
  if (!found || !points) return null;
  const start = points.map(([x, y]) => [x, y] as [number, number]);
  const { scale } = found;
  return {
    label: insertAt ? VERTEX_ADD_LABEL : vertex === null ? POLY_MOVE_LABEL : VERTEX_MOVE_LABEL,
    cursor: "grabbing",
    begin: insertAt && vertex !== null
      ? () => {
          start.splice(vertex, 0, insertAt);
          const live = polygonPoints(hotspotAt(context, at)?.hotspot);
          live?.splice(vertex, 0, [...insertAt]);
        }
      : undefined,
    moveTo(x, y) {
      const hotspot = hotspotAt(context, at)?.hotspot;
      const live = polygonPoints(hotspot);
      if (!hotspot || !live || !(scale > 0) || live.length !== start.length) return null;
      const dx = Math.round((x - pressX) / scale);
      const dy = Math.round((y - pressY) / scale);
      const label = hotspot.label || hotspot.id;
      if (vertex === null) {
        start.forEach(([px, py], i) => (live[i] = [px + dx, py + dy]));
        return `${label}  移動  x ${dx}  y ${dy}`;
      }
      const [px, py] = start[vertex]!;
      live[vertex] = [px + dx, py + dy];
      return `${label}  頂点${vertex + 1}  x ${px + dx}  y ${py + dy}`;
    },
  };
}
