import type { BubbleLook, Rect, Size, SpeechFrame } from "../../content/types";
import { isRecord, numberOr } from "../../sim/jsonValues";
import { partSizesOf } from "../bubbles/bubblePieces";
import { bubbleLayout, bubbleTextWidth } from "../bubbles/bubbleLayout";
import { DIALOGUE_BOX_COLOURS, DIALOGUE_BOX_OPACITY, dialogueBoxLayout, nameTabOf } from "../bubbles/dialogueBox";
import { frameTail, framePosition, placedFrame } from "../bubbles/framePlacement";
import { speakerLook, type SpeechColours } from "../bubbles/speakerLook";
import type { FrameView } from "./FrameView";
import { loadedPicture } from "./loadedPicture";
import { parseHexColor } from "./parseHexColor";
import { WHITE, type Painter } from "./Painter";
import { speechFrameAt, speechOrigin } from "./speechPlacement";

const OUTLINE = 3.5;
const WRAP_PER_SIZE = 14;
/** Bubble texts without `maxW` break only where the line does: the bubble grows around them. */
const NO_WRAP = 100000;

/**
 * How a line is drawn: plain outlined text when the frame or the black screen asks for it, in the
 * project's bubble pictures when it has them, else in the built-in box.
 */
function speechStyleFor(engine: FrameView, frame: SpeechFrame, overBlack: boolean): BubbleLook | "plain" | "box" {
  if (frame.bubble === false) return "plain";
  if (overBlack && engine.project.serifuPlainOverBlack === true) return "plain";
  const look = engine.project.serifuBubble;
  return isRecord(look) ? look : "box";
}

function hexOr(value: unknown, fallback: string): string {
  return typeof value === "string" && value !== "" ? value : fallback;
}

/** One line in the built-in dialogue box, the `index`-th box on show. */
function drawInBox(engine: FrameView, painter: Painter, viewport: Size, text: string, speaker: string, index: number, minSize: number): void {
  const { meta } = engine.project;
  const fit = engine.screenFit(viewport);
  const looks = isRecord(engine.project.dialogueBox) ? engine.project.dialogueBox : {};
  const fillHex = hexOr(looks.fill, DIALOGUE_BOX_COLOURS.fill);
  const fill = parseHexColor(fillHex);
  const border = parseHexColor(hexOr(looks.border, DIALOGUE_BOX_COLOURS.border));
  const layout = dialogueBoxLayout({ w: meta.virtualWidth, h: meta.virtualHeight }, index, minSize);
  const toSurface = (rect: Rect): Rect => ({ x: fit.padX + rect.x * fit.scale, y: fit.padY + rect.y * fit.scale, w: rect.w * fit.scale, h: rect.h * fit.scale });
  painter.fillRect(toSurface(layout.box), fill, DIALOGUE_BOX_OPACITY);
  painter.border(toSurface(layout.box), layout.border * fit.scale, border);
  if (speaker !== "") {
    // The name is drawn in the box's own colour on a tab of its border colour.
    const name = engine.text.get(speaker, { size: layout.nameSize, color: fillHex, strokeWidth: 0, maxWidth: NO_WRAP, align: "left" });
    const placed = nameTabOf(layout, name);
    painter.fillRect(toSurface(placed.tab), border);
    painter.text(name, fit.padX + placed.nameX * fit.scale, fit.padY + placed.nameY * fit.scale, fit.scale);
  }
  const ink = hexOr(looks.text, DIALOGUE_BOX_COLOURS.text);
  const body = engine.text.get(text, { size: layout.textSize, color: ink, strokeWidth: 0, maxWidth: layout.textWidth, align: "left" });
  painter.text(body, fit.padX + layout.textX * fit.scale, fit.padY + layout.textY * fit.scale, fit.scale);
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
  let boxes = 0;
  for (const [key, bubble] of engine.actions.active.bubbles) {
    n++;
    if (bubble.text.trim() === "") continue;
    const stored = speechFrameAt(scene, Number(key));
    if (!stored) continue;
    const frame = placedFrame(stored, overBlack);
    const look = speakerLook(project, scene, frame, colours);
    const at = framePosition(frame, speechOrigin(engine, frame.window, viewport), n);
    const bubbleLook = speechStyleFor(engine, frame, overBlack);
    if (bubbleLook === "box") {
      drawInBox(engine, painter, viewport, bubble.text, bubble.speaker, boxes++, look.size);
      continue;
    }
    if (bubbleLook === "plain") {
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
