import type { Size } from "../../content/types";
import type { SpriteBatch } from "../hostParts";
import type { FrameCaches, FrameView } from "./FrameView";
import { SpriteBatcher } from "../SpriteBatcher";
import { drawBackground } from "./drawBackground";
import { drawCommandList } from "./drawCommandList";
import { drawGauges } from "./drawGauges";
import { drawPanels } from "./drawPanels";
import type { SpeechColours } from "../bubbles/speakerLook";
import { drawAlignmentFrame, drawGridAndSelection } from "./drawEditMarks";
import { drawSerifu } from "./drawSerifu";
import { drawVaporSerifu } from "./drawVaporSerifu";
import { drawWindow, popupAlpha } from "./drawWindow";
import { BLACK, Painter, WHITE } from "./Painter";
import { createWhiteTexture } from "./whiteTexture";

const POPUP_DIM = 0.45;
const DARKEST = 0.72;
const BRIGHTEST = 0.5;
/** Over the black screen speech is light on dark, unless the scene sets its own colour. */
const OVER_BLACK: SpeechColours = { color: "#f2f2f2", stroke: "rgba(0,0,0,0.85)" };

/**
 * Clears the surface and hands out the white texture. Only a batcher on a GPU context can do either;
 * a batch without one (a recording stand-in) draws plain colours only when given a white texture.
 */
function beginSurface(engine: FrameView & FrameCaches, batch: SpriteBatch): WebGLTexture | null {
  if (!(batch instanceof SpriteBatcher)) {
    batch.beginFrame();
    return engine.white;
  }
  batch.beginFrame(...engine.letterbox);
  engine.white ??= createWhiteTexture(batch.gl);
  return engine.white;
}

/** One frame of the running game, back to front. */
export function drawFrame(engine: FrameView & FrameCaches, batch: SpriteBatch, viewport: Size): void {
  const painter = new Painter(batch, beginSurface(engine, batch));
  const full = { x: 0, y: 0, w: viewport.w, h: viewport.h };
  const held = engine.fadePhase === "hold";

  drawBackground(engine, painter, viewport);
  const shown = engine.shownWindows();
  for (const window of shown) if (window.popup !== true) drawWindow(engine, painter, window, viewport);
  if (!held) drawSerifu(engine, painter, viewport);
  drawGauges(engine, painter, viewport);
  drawCommandList(engine, painter, viewport);
  drawAlignmentFrame(engine, painter, viewport);
  // Passing remarks belong to the scene: an open dialog covers them like everything else behind it.
  drawVaporSerifu(engine, painter, viewport);
  drawPanels(engine, painter, viewport);

  const popups = shown.filter((window) => window.popup === true);
  if (popups.length > 0) {
    painter.fillRect(full, BLACK, POPUP_DIM * popupAlpha(engine));
    for (const popup of popups) drawWindow(engine, painter, popup, viewport);
  }
  drawGridAndSelection(engine, painter, viewport);

  if (engine.playing && engine.fadeAlpha > 0) painter.fillRect(full, BLACK, engine.fadeAlpha);
  if (held) drawSerifu(engine, painter, viewport, typeof engine.scene.serifuColor === "string" ? undefined : OVER_BLACK);

  const b = engine.brightness;
  if (b < 0.5) painter.fillRect(full, BLACK, (0.5 - b) * 2 * DARKEST);
  else if (b > 0.5) painter.fillRect(full, WHITE, (b - 0.5) * 2 * BRIGHTEST);
  batch.endFrame();
}
