import type { Size, WindowDoc } from "../../content/types";
import { alignmentFrame } from "../editing/alignment";
import { gridLines } from "../editing/gridLines";
import { hotspotOutline } from "../editing/hotspotOutline";
import type { MarkQuad } from "../editing/markQuad";
import { selectionMarks } from "../editing/selectionMarks";
import type { FrameView } from "./FrameView";
import type { ViewContent } from "../layout/ViewSelection";
import type { WindowFit } from "../layout/windowFit";
import type { Painter } from "./Painter";

function drawMarks(painter: Painter, marks: readonly MarkQuad[]): void {
  for (const mark of marks) painter.texture(painter.white, mark.x, mark.y, mark.w, mark.h, mark.color, mark.alpha, mark.blend);
}

/** The outlines of a window's hotspots, the hovered one brighter and disabled ones in red. */
export function drawHotspots(engine: FrameView, painter: Painter, window: WindowDoc, fit: WindowFit, view: ViewContent): void {
  for (const hotspot of view.hotspots) {
    const look = { hovered: engine.hoverHotspot === hotspot, enabled: engine.world.test(hotspot.enabledWhen) };
    drawMarks(painter, hotspotOutline(engine.hotspotShape(window, hotspot), fit, look));
  }
}

export function drawAlignmentFrame(engine: FrameView, painter: Painter, viewport: Size): void {
  if (engine.aligning) drawMarks(painter, alignmentFrame(engine, viewport));
}

/** The edit grid over the virtual screen, then the marks of the studio's selection. */
export function drawGridAndSelection(engine: FrameView, painter: Painter, viewport: Size): void {
  if (engine.grid) drawMarks(painter, gridLines(engine.screenArea(viewport), engine.grid.size, viewport.h));
  const rect = engine.selectionRect(viewport);
  if (rect) drawMarks(painter, selectionMarks(rect, engine.selectedCircle(viewport)));
}
