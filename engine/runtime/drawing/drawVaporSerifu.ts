import type { Size } from "../../content/types";
import { isRecord, numberOr } from "../../sim/jsonValues";
import type { FrameView } from "./FrameView";
import type { Painter } from "./Painter";
import { speechFrameAt, speechOrigin } from "./speechPlacement";

const DEFAULT_SIZE = 20;
const WRAP_PER_SIZE = 20;
const OUTLINE = 3.5;

/** The passing remarks on show, as outlined text at their frame's position. */
export function drawVaporSerifu(engine: FrameView, painter: Painter, viewport: Size): void {
  if (engine.vapors.size === 0) return;
  const screenScale = engine.screenFit(viewport).scale;
  for (const [index, remark] of engine.vapors) {
    const frame = speechFrameAt(engine.scene, index);
    if (!frame) continue;
    const vapor = isRecord(frame.vapor) ? frame.vapor : {};
    const size = numberOr(vapor.size, DEFAULT_SIZE);
    const origin = speechOrigin(engine, frame.window, viewport);
    const text = engine.text.get(remark.text, {
      size,
      color: typeof vapor.color === "string" ? vapor.color : "#ffffff",
      strokeWidth: vapor.stroke === false ? 0 : OUTLINE,
      strokeColor: typeof vapor.strokeColor === "string" ? vapor.strokeColor : "rgba(0,0,0,0.85)",
      maxWidth: WRAP_PER_SIZE * size,
      align: "left",
    });
    painter.text(text, origin.x + numberOr(frame.x, 0) * origin.scale, origin.y + numberOr(frame.y, 0) * origin.scale, screenScale);
  }
}
