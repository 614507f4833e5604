import type { SceneDoc, SpeechFrame, TailSide } from "../../content/types";
import { isFiniteNumber, isRecord } from "../../sim/jsonValues";
import type { Point } from "../layout/anchoredRect";

/** Where a speech frame's positions are measured from, and how many surface pixels one of their units is. */
export interface SpeechOrigin {
  x: number;
  y: number;
  scale: number;
}

const DEFAULT_X = 24;
const DEFAULT_Y = 40;
const STACK_STEP = 100;
const TAIL_SIDES: readonly TailSide[] = ["down", "up", "left", "right"];

/** While the screen is held black, each placement field of `overBlack` replaces the frame's own. */
export function placedFrame(frame: SpeechFrame, overBlack: boolean): SpeechFrame {
  if (!overBlack || !isRecord(frame.overBlack)) return frame;
  const placed: SpeechFrame = { ...frame };
  for (const key of ["window", "x", "y", "tail", "tailPos"] as const) {
    if (frame.overBlack[key] !== undefined) Object.assign(placed, { [key]: frame.overBlack[key] });
  }
  return placed;
}

/** The frame's position, or the default one of the `n`-th bubble: frames without one stack downwards. */
export function framePosition(frame: SpeechFrame, origin: SpeechOrigin, n: number): Point {
  return {
    x: origin.x + (isFiniteNumber(frame.x) ? frame.x : DEFAULT_X) * origin.scale,
    y: origin.y + (isFiniteNumber(frame.y) ? frame.y : DEFAULT_Y + STACK_STEP * n) * origin.scale,
  };
}

/** The frame's tail side and place along it, else the scene's, else down in the middle. */
export function frameTail(frame: SpeechFrame, scene: SceneDoc): { side: TailSide; position: number } {
  const side = [frame.tail, scene.serifuTail].find((value) => TAIL_SIDES.includes(value as TailSide)) ?? "down";
  const position = [frame.tailPos, scene.serifuTailPos].find(isFiniteNumber) ?? 0.5;
  return { side, position };
}
