import type { Hotspot, Rect } from "../../../engine/content/types";
import type { EditPick } from "../../../engine/runtime/editing/picks";
import { shapeContains } from "../../../engine/runtime/hitTest";
import { resolveAnchoredRect } from "../../../engine/runtime/layout/anchoredRect";
import { rectOf } from "../../../engine/runtime/layout/documentValues";
import { groupOf } from "../../../engine/runtime/layout/groupLayout";
import { surfaceToCanvas } from "../../../engine/runtime/layout/windowFit";
import { partSelection, sameSelection, type Selection } from "../../store/Selection";
import { buttonDrag } from "./buttonDrag";
import type { Drag, EditContext } from "./Drag";
import { gaugeDrag } from "./gaugeDrag";
import { handleAt } from "./handles";
import { isRectShape, polygonDrag, rectHotspotDrag, VERTEX_DELETE_LABEL } from "./hotspotDrag";
import { groupDrag, layerDrag } from "./layerDrag";
import { panelDrag } from "./panelDrag";
import { partFrame, type PartLocation } from "./partPlace";
import { polygonGrab } from "./polygonReach";
import { windowDrag } from "./windowDrag";

/** Alt+presses this close (canvas pixels) to the previous press cycle through what lies stacked there. */
const PICK_CYCLE_RADIUS = 6;
const MIN_POLYGON_POINTS = 3;

export interface EditPress {
  x: number;
  y: number;
  alt: boolean;
  shift: boolean;
}

/** What a press did: started a drag (after selecting something, maybe), only selected, or made a step. */
export interface PressOutcome {
  select?: Selection;
  drag?: Drag;
}

type PartSelection = Extract<Selection, { kind: "layer" | "group" | "hotspot" | "button" }>;

const isPart = (selection: Selection | null): selection is PartSelection =>
  selection !== null && (selection.kind === "layer" || selection.kind === "group" || selection.kind === "hotspot" || selection.kind === "button");

/** A polygon hotspot that is selected: a vertex, an edge midpoint or its inside. */
function pressPolygon(context: EditContext, at: PartLocation, press: EditPress): PressOutcome | null {
  const frame = partFrame(context, at);
  const hotspot: Hotspot | undefined = frame?.box.hotspots?.[at.index];
  if (!frame || !hotspot || hotspot.shape.type !== "poly") return null;
  const points = hotspot.shape.points;
  const point = surfaceToCanvas(context.engine.windowFit(frame.window, context.viewport), press.x, press.y);
  const grab = polygonGrab(points, point.x, point.y);
  if (grab?.kind === "vertex") {
    if (!press.alt) {
      const drag = polygonDrag(context, at, grab.index, press.x, press.y);
      return drag ? { drag } : null;
    }
    if (points.length > MIN_POLYGON_POINTS) context.store.edit(VERTEX_DELETE_LABEL, () => points.splice(grab.index, 1));
    return {};
  }
  if (grab?.kind === "edge") {
    const inserted: [number, number] = [Math.round(point.x), Math.round(point.y)];
    const drag = polygonDrag(context, at, grab.index + 1, press.x, press.y, inserted);
    return drag ? { drag } : null;
  }
  if (shapeContains(hotspot.shape, point)) {
    const drag = polygonDrag(context, at, null, press.x, press.y);
    return drag ? { drag } : null;
  }
  return null;
}

/** Handles of the selected rectangular hotspot or button, in window-canvas units. */
function pressSelectedPart(context: EditContext, selection: PartSelection, press: EditPress): PressOutcome | null {
  const at: PartLocation = { windowId: selection.windowId, index: selection.index, viewIndex: selection.viewIndex };
  const { engine } = context;
  if (selection.kind === "hotspot" && engine.showHotspots) {
    const polygon = pressPolygon(context, at, press);
    if (polygon) return polygon;
  }
  if (press.alt) return null;
  const frame = partFrame(context, at);
  if (!frame) return null;
  const point = surfaceToCanvas(engine.windowFit(frame.window, context.viewport), press.x, press.y);
  if (selection.kind === "hotspot" && engine.showHotspots) {
    const hotspot = frame.box.hotspots?.[at.index];
    if (!hotspot || !isRectShape(hotspot)) return null;
    const mode = handleAt(resolveAnchoredRect(rectOf(hotspot.shape as Rect), frame.canvas, hotspot), point.x, point.y);
    const drag = mode && rectHotspotDrag(context, at, mode, press.x, press.y);
    return drag ? { drag } : null;
  }
  if (selection.kind === "button") {
    const button = frame.box.buttons?.[at.index];
    const rect = button && engine.buttonRect(frame.window, button, frame.view);
    const mode = rect ? handleAt(rect, point.x, point.y) : null;
    const drag = mode && mode !== "move" ? buttonDrag(context, at, mode, press.x, press.y) : null;
    return drag ? { drag } : null;
  }
  return null;
}

/** The drag for a picked part: a layer or button in an arranging group moves its group. */
function pickDrag(context: EditContext, pick: EditPick, press: EditPress): Drag | null {
  const at: PartLocation = { windowId: pick.windowId, index: pick.index, viewIndex: pick.viewIndex };
  const frame = partFrame(context, at);
  if (!frame) return null;
  if (pick.kind === "layer" || pick.kind === "button") {
    const item = pick.kind === "layer" ? frame.box.layers[pick.index] : frame.box.buttons?.[pick.index];
    const group = item && groupOf(item, frame.view);
    if (group && group.direction !== "none") {
      const index = frame.view.groups.indexOf(group);
      return groupDrag(context, { ...at, index }, press.x, press.y);
    }
  }
  switch (pick.kind) {
    case "layer":
      return layerDrag(context, at, press.x, press.y);
    case "button":
      return buttonDrag(context, at, "move", press.x, press.y);
    case "hotspot": {
      const hotspot = frame.box.hotspots?.[pick.index];
      return hotspot && isRectShape(hotspot) ? rectHotspotDrag(context, at, "move", press.x, press.y) : null;
    }
  }
}

const pickSelection = (pick: EditPick): Selection => partSelection(pick.kind, pick.windowId, pick.index, pick.viewIndex);

/**
 * An edit-mode press, tried in order: the open dialog panel, the selected window's edges, the selected
 * polygon, rectangular hotspot or button, a gauge bar, then whatever part lies under the point. `previous`
 * is the point of the last press, for Alt+press cycling through stacked parts.
 */
export function editPress(context: EditContext, press: EditPress, selection: Selection | null, previous: { x: number; y: number } | null): PressOutcome {
  const { engine, store, viewport } = context;
  if (!press.alt && engine.topOverlay()) {
    const area = engine.screenArea(viewport);
    if (engine.overlayPanelContains((press.x - area.padX) / area.scale, (press.y - area.padY) / area.scale)) {
      const drag = panelDrag(context, press.x, press.y);
      if (drag) return { drag };
    }
  }
  if (!press.alt && selection?.kind === "window") {
    const window = store.windowById(selection.windowId);
    const mode = window ? handleAt(engine.windowFit(window, viewport).rect, press.x, press.y) : null;
    if (mode && (mode !== "move" || press.shift)) {
      const drag = windowDrag(context, selection.windowId, mode, press.x, press.y);
      if (drag) return { drag };
    }
  }
  if (isPart(selection) && (selection.kind === "hotspot" || selection.kind === "button")) {
    const outcome = pressSelectedPart(context, selection, press);
    if (outcome) return outcome;
  }
  return pressPick(context, press, selection, previous);
}

/**
 * The press that picks: among what lies under the point (a gauge bar, then the parts of the front-most
 * window), Alt near the previous press takes the one after the selection, a plain press keeps the
 * selection when it lies there and else takes the front-most; the pick is selected and, without Alt,
 * dragged. With nothing but a window there, the window.
 */
function pressPick(context: EditContext, press: EditPress, selection: Selection | null, previous: { x: number; y: number } | null): PressOutcome {
  const { engine, viewport } = context;
  const gauge = engine.pickScreenAt(press.x, press.y, viewport);
  const found = engine.pickAnyAt(press.x, press.y, viewport);
  const hits: Selection[] = [...(gauge ? [{ kind: "gauge", id: gauge.id } as const] : []), ...(found?.picks ?? []).map(pickSelection)];
  const current = hits.findIndex((hit) => sameSelection(hit, selection));
  const near = previous !== null && Math.hypot(press.x - previous.x, press.y - previous.y) <= PICK_CYCLE_RADIUS;
  const chosen = press.alt ? (near && hits.length > 1 && current >= 0 ? (current + 1) % hits.length : 0) : Math.max(0, current);
  const select = hits[chosen];
  if (select) {
    if (press.alt) return { select };
    const drag = select.kind === "gauge" ? gaugeDrag(context, select.id, press.x, press.y) : pickDrag(context, found!.picks[chosen - (gauge ? 1 : 0)]!, press);
    return drag ? { select, drag } : { select };
  }
  if (!found) return {};
  const windowId = found.point.windowId;
  const windowSelection: Selection = { kind: "window", windowId };
  const drag = press.alt ? null : windowDrag(context, windowId, "move", press.x, press.y);
  return drag ? { select: windowSelection, drag } : { select: windowSelection };
}
