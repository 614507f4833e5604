import type { Size, WindowDoc } from "../../content/types";
import type { FrameView } from "./FrameView";
import { drawButtons } from "./drawButtons";
import { drawHotspots } from "./drawEditMarks";
import { drawLayers } from "./drawLayers";
import { drawSliders } from "./drawSliders";
import { loadedPicture } from "./loadedPicture";
import { WHITE, type Painter } from "./Painter";
import { parseHexColor, type Rgb } from "./parseHexColor";

const DEFAULT_BACKGROUND: Rgb = [0.988, 0.992, 0.992];
/** How the studio shows a window whose conditions hide it in play. */
export const HIDDEN_ALPHA = 0.32;

/** The popups' alpha: their fade while playing, fully shown while the studio edits. */
export function popupAlpha(engine: FrameView): number {
  return engine.playing ? engine.popupFade : 1;
}

/** One window: its fill, its frame picture, then the active view's layers, buttons, sliders and, when shown, hotspots. */
export function drawWindow(engine: FrameView, painter: Painter, window: WindowDoc, viewport: Size): void {
  const hidden = engine.showHiddenWindows && !engine.isWindowVisible(window);
  const alpha = (hidden ? HIDDEN_ALPHA : 1) * (window.popup === true ? popupAlpha(engine) : 1);
  const fit = engine.windowFit(window, viewport);
  if (window.background !== "none") {
    painter.fillRect(fit.rect, window.background === undefined ? DEFAULT_BACKGROUND : parseHexColor(window.background), alpha);
  }
  const frame = loadedPicture(engine.textureStore, window.frameImage);
  if (frame) painter.texture(frame.tex, fit.rect.x, fit.rect.y, fit.rect.w, fit.rect.h, WHITE, alpha);
  const view = engine.activeView(window);
  drawLayers(engine, painter, window, fit, view, alpha);
  drawButtons(engine, painter, window, fit, view, alpha);
  drawSliders(engine, painter, window, fit, alpha);
  if (engine.showHotspots) drawHotspots(engine, painter, window, fit, view);
}
