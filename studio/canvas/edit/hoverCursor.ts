import { shapeContains } from "../../../engine/runtime/hitTest";
import { surfaceToCanvas } from "../../../engine/runtime/layout/windowFit";
import type { Selection } from "../../store/Selection";
import type { EditContext } from "./Drag";
import { handleAt, handleCursor } from "./handles";
import { partFrame } from "./partPlace";
import { polygonGrab } from "./polygonReach";

/**
 * The edit-mode cursor while no drag runs: the resize cursors on the handles of the selected button
 * and window, a crosshair on a selected polygon, "grab" over anything a press would take, else a crosshair.
 */
export function hoverCursor(context: EditContext, selection: Selection | null, x: number, y: number): string {
  const { engine, store, viewport } = context;
  if (selection?.kind === "button" || selection?.kind === "hotspot") {
    const frame = partFrame(context, selection);
    if (frame) {
      const point = surfaceToCanvas(engine.windowFit(frame.window, viewport), x, y);
      if (selection.kind === "button") {
        const button = frame.box.buttons?.[selection.index];
        const rect = button && engine.buttonRect(frame.window, button, frame.view);
        const mode = rect ? handleAt(rect, point.x, point.y) : null;
        if (mode && mode !== "move") return handleCursor(mode);
      } else if (engine.showHotspots) {
        const shape = frame.box.hotspots?.[selection.index]?.shape;
        if (shape?.type === "poly" && (polygonGrab(shape.points, point.x, point.y) !== null || shapeContains(shape, point))) return "crosshair";
      }
    }
  }
  if (selection?.kind === "window") {
    const window = store.windowById(selection.windowId);
    const mode = window ? handleAt(engine.windowFit(window, viewport).rect, x, y) : null;
    if (mode && mode !== "move") return handleCursor(mode);
  }
  return engine.pickScreenAt(x, y, viewport) || engine.pickAnyAt(x, y, viewport) ? "grab" : "crosshair";
}
