import type { SceneDoc, Size, SpeechFrame } from "../../content/types";
import { isRecord } from "../../sim/jsonValues";
import type { SpeechOrigin } from "../bubbles/framePlacement";
import type { FrameView } from "./FrameView";
import { listOf } from "../layout/documentValues";


/** The frame of a bubble or remark by its index; a scene without frames has one default frame. */
export function speechFrameAt(scene: SceneDoc, index: number): SpeechFrame | undefined {
  const frames = listOf(scene.serifuFrames);
  if (frames.length === 0) return index === 0 ? {} : undefined;
  const frame: unknown = frames[index];
  return isRecord(frame) ? frame : undefined;
}

/** A scene window's canvas when the frame names one the scene has, else the virtual screen. */
export function speechOrigin(engine: FrameView, windowId: unknown, viewport: Size): SpeechOrigin {
  const window = typeof windowId === "string" ? listOf(engine.scene.windows).find((candidate) => candidate.id === windowId) : undefined;
  if (window) {
    const fit = engine.windowFit(window, viewport);
    return { x: fit.offsetX, y: fit.offsetY, scale: fit.scale };
  }
  const fit = engine.screenFit(viewport);
  return { x: fit.padX, y: fit.padY, scale: fit.scale };
}
