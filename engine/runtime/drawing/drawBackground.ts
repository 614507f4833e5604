import type { Size } from "../../content/types";
import { isRecord } from "../../sim/jsonValues";
import type { FrameView } from "./FrameView";
import { loadedPicture } from "./loadedPicture";
import { WHITE, type Painter } from "./Painter";
import { parseHexColor } from "./parseHexColor";

/** The scene's colour over the virtual screen, then its picture covering it (and possibly the bars). */
export function drawBackground(engine: FrameView, painter: Painter, viewport: Size): void {
  const background: unknown = engine.scene.background;
  if (!isRecord(background)) return;
  const fit = engine.screenFit(viewport);
  if (background.color !== undefined) painter.fill(fit.padX, fit.padY, fit.vw, fit.vh, parseHexColor(background.color));
  const picture = loadedPicture(engine.textureStore, background.image);
  if (!picture) return;
  const { w, h } = picture.entry;
  const cover = Math.max(fit.vw / w, fit.vh / h);
  const drawnW = w * cover;
  const drawnH = h * cover;
  painter.texture(picture.tex, fit.padX + (fit.vw - drawnW) / 2, fit.padY + (fit.vh - drawnH) / 2, drawnW, drawnH, WHITE, 1);
}
