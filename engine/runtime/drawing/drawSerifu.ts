import type { Size, SpeechFrame } from "../../content/types";
import { isFiniteNumber, isRecord, numberOr } from "../../sim/jsonValues";
import type { Engine } from "../Engine";
import { listOf } from "../layout/documentValues";
import type { Painter } from "./Painter";
import { speechFrameAt, speechOrigin } from "./speechPlacement";

/** Text and outline colours that replace every other speech look, as over the black screen. */
export interface SpeechColours {
  color: string;
  stroke: string;
}

const DEFAULT_SIZE = 16;
const DEFAULT_COLOR = "#20272b";
const DEFAULT_STROKE = "rgba(255,255,255,0.96)";
const OUTLINE = 3.5;
const WRAP_PER_SIZE = 14;
const DEFAULT_X = 24;
const DEFAULT_Y = 40;
const STACK_STEP = 100;

const text = (value: unknown) => (typeof value === "string" ? value : undefined);

/** While the screen is held black, each placement field of `overBlack` replaces the frame's own. */
function placedFrame(frame: SpeechFrame, overBlack: boolean): SpeechFrame {
  if (!overBlack || !isRecord(frame.overBlack)) return frame;
  const placed: SpeechFrame = { ...frame };
  for (const key of ["window", "x", "y", "tail", "tailPos"] as const) {
    if (frame.overBlack[key] !== undefined) Object.assign(placed, { [key]: frame.overBlack[key] });
  }
  return placed;
}

/**
 * The speech lines on show, each in its frame as outlined text, stacked downwards where frames give no
 * position. Blank lines are skipped but keep their place in the stack.
 */
export function drawSerifu(engine: Engine, painter: Painter, viewport: Size, colours?: SpeechColours): void {
  const { project, scene } = engine;
  const overBlack = engine.fadePhase === "hold";
  const screenScale = engine.screenFit(viewport).scale;
  const k = screenScale * numberOr(scene.serifuScale, 1);
  let n = -1;
  for (const [key, bubble] of engine.actions.active.bubbles) {
    n++;
    if (bubble.text.trim() === "") continue;
    const stored = speechFrameAt(scene, Number(key));
    if (!stored) continue;
    const frame = placedFrame(stored, overBlack);
    const speakers = listOf(frame.characters);
    const speaker = listOf(project.characters).find((character) => isRecord(character) && speakers.includes(character.name));
    const size = numberOr(speaker?.size, numberOr(project.serifuSize, DEFAULT_SIZE));
    const origin = speechOrigin(engine, frame.window, viewport);
    const x = origin.x + (isFiniteNumber(frame.x) ? frame.x : DEFAULT_X) * origin.scale;
    const y = origin.y + (isFiniteNumber(frame.y) ? frame.y : DEFAULT_Y + STACK_STEP * n) * origin.scale;
    const rasterized = engine.text.get(bubble.text, {
      size,
      color: colours?.color ?? text(speaker?.color) ?? text(scene.serifuColor) ?? text(project.serifuColor) ?? DEFAULT_COLOR,
      strokeWidth: OUTLINE,
      strokeColor: colours?.stroke ?? text(speaker?.stroke) ?? text(scene.serifuStroke) ?? text(project.serifuStroke) ?? DEFAULT_STROKE,
      maxWidth: WRAP_PER_SIZE * size,
      align: "left",
    });
    painter.text(rasterized, x, y, k);
  }
}
