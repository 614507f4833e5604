import type { BubbleLook, Size, SpeechFrame } from "../../content/types";
import { isRecord, numberOr } from "../../sim/jsonValues";
import { partSizesOf } from "../bubbles/bubblePieces";
import { bubbleLayout, bubbleTextWidth } from "../bubbles/bubbleLayout";
import { frameTail, framePosition, placedFrame } from "../bubbles/framePlacement";
import { speakerLook, type SpeechColours } from "../bubbles/speakerLook";
import type { FrameView } from "./FrameView";
import { loadedPicture } from "./loadedPicture";
import { WHITE, type Painter } from "./Painter";
import { speechFrameAt, speechOrigin } from "./speechPlacement";

const OUTLINE = 3.5;
const WRAP_PER_SIZE = 14;
/** Bubble texts without `maxW` break only where the line does: the bubble grows around them. */
const NO_WRAP = 100000;

/** The bubble set, unless the frame or the black screen asks for plain text. */
function bubbleLookFor(engine: FrameView, frame: SpeechFrame, overBlack: boolean): BubbleLook | null {
  const look = engine.project.serifuBubble;
  if (!isRecord(look) || frame.bubble === false) return null;
  if (overBlack && engine.project.serifuPlainOverBlack === true) return null;
  return look;
}

/**
 * The speech lines on show, each in its frame: in a bubble of nine-slice pictures with a tail, or as
 * outlined text. Frames without a position stack downwards; blank lines are skipped but keep their place.
 */
export function drawSerifu(engine: FrameView, painter: Painter, viewport: Size, colours?: SpeechColours): void {
  const { project, scene } = engine;
  const overBlack = engine.fadePhase === "hold";
  const k = engine.screenFit(viewport).scale * numberOr(scene.serifuScale, 1);
  let n = -1;
  for (const [key, bubble] of engine.actions.active.bubbles) {
    n++;
    if (bubble.text.trim() === "") continue;
    const stored = speechFrameAt(scene, Number(key));
    if (!stored) continue;
    const frame = placedFrame(stored, overBlack);
    const look = speakerLook(project, scene, frame, colours);
    const at = framePosition(frame, speechOrigin(engine, frame.window, viewport), n);
    const bubbleLook = bubbleLookFor(engine, frame, overBlack);
    if (!bubbleLook) {
      const plain = engine.text.get(bubble.text, {
        size: look.size,
        color: look.color,
        strokeWidth: OUTLINE,
        strokeColor: look.stroke,
        maxWidth: WRAP_PER_SIZE * look.size,
        align: "left",
      });
      painter.text(plain, at.x, at.y, k);
      continue;
    }
    const maxWidth = bubbleTextWidth(bubbleLook) ?? NO_WRAP;
    const text = engine.text.get(bubble.text, { size: look.size, color: look.color, strokeWidth: 0, maxWidth, align: "left" });
    const tail = frameTail(frame, scene);
    const sizes = partSizesOf(bubbleLook, (id) => engine.pictureSize(id));
    const layout = bubbleLayout(
      bubbleLook,
      sizes,
      { w: text.w * k, h: text.h * k, lines: text.lines },
      { x: at.x, y: at.y, tail: tail.side, tailPos: tail.position, k },
    );
    for (const { part, rect } of layout.pieces) {
      const picture = loadedPicture(engine.textureStore, bubbleLook[part]);
      if (picture) painter.texture(picture.tex, rect.x, rect.y, rect.w, rect.h, WHITE, 1);
    }
    painter.text(text, layout.text.x, layout.text.y, k);
  }
}
