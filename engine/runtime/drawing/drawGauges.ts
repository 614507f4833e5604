import type { Gauge, Rect, Size } from "../../content/types";
import type { FrameView } from "./FrameView";
import { gaugeFill } from "./gaugeFill";
import { loadedPicture } from "./loadedPicture";
import { WHITE, type Painter } from "./Painter";
import { parseHexColor, type Rgb } from "./parseHexColor";
import { HIDDEN_ALPHA } from "./drawWindow";

const FROZEN_ALPHA = 0.45;
const TROUGH: Rgb = [0.8, 0.84, 0.845];
const BAR_INSET = 2;
const DEFAULT_COLOR = "#46bdc6";

const hasPicture = (gauge: Gauge) => [gauge.baseImage, gauge.fillImage, gauge.frameImage].some((id) => typeof id === "string" && id !== "");

/**
 * A picture bar: base, fill cut to the filled fraction, frame, each at its own size centred on the gauge
 * rectangle, and a divider picture at every level boundary along the fill.
 */
function drawPictureBar(engine: FrameView, painter: Painter, gauge: Gauge, rect: Rect, fraction: number, dividers: readonly number[], scale: number, alpha: number): void {
  const cx = rect.x + rect.w / 2;
  const cy = rect.y + rect.h / 2;
  const centred = (id: unknown, widthPart = 1, u1 = 1) => {
    const picture = loadedPicture(engine.textureStore, id);
    if (!picture) return;
    const w = picture.entry.w * scale;
    const h = picture.entry.h * scale;
    painter.texture(picture.tex, cx - w / 2, cy - h / 2, w * widthPart, h, WHITE, alpha, "normal", u1);
  };
  centred(gauge.baseImage);
  if (fraction > 0) centred(gauge.fillImage, fraction, fraction);
  centred(gauge.frameImage);

  const divider = loadedPicture(engine.textureStore, gauge.dividerImage);
  if (!divider) return;
  const fill = loadedPicture(engine.textureStore, gauge.fillImage);
  const span = fill ? fill.entry.w * scale : rect.w;
  const w = divider.entry.w * scale;
  const h = divider.entry.h * scale;
  for (const at of dividers) {
    if (at <= 0 || at >= 1) continue;
    painter.texture(divider.tex, cx - span / 2 + at * span - w / 2, cy - h / 2, w, h, WHITE, alpha);
  }
}

/** The bars of the scene's gauges, plain or from pictures; hidden ones only while the studio shows them. */
export function drawGauges(engine: FrameView, painter: Painter, viewport: Size): void {
  const { world } = engine;
  const { scale } = engine.screenFit(viewport);
  for (const { gauge, rect } of engine.gaugeRects(viewport)) {
    const hidden = !engine.holds(gauge.visibleWhen);
    if (hidden && !engine.showHiddenWindows) continue;
    const alpha = (world.isFrozen(gauge.id) ? FROZEN_ALPHA : 1) * (hidden ? HIDDEN_ALPHA : 1);
    const level = typeof gauge.levelState === "string" ? world.state(gauge.levelState) : 0;
    const { fraction, dividers } = gaugeFill(gauge, world.gauge(gauge.id), level);
    if (hasPicture(gauge)) {
      drawPictureBar(engine, painter, gauge, rect, fraction, dividers, scale, alpha);
      continue;
    }
    painter.fillRect(rect, TROUGH);
    const barW = (rect.w - 2 * BAR_INSET) * fraction;
    if (barW <= 0) continue;
    painter.fill(rect.x + BAR_INSET, rect.y + BAR_INSET, barW, rect.h - 2 * BAR_INSET, parseHexColor(gauge.color ?? DEFAULT_COLOR), alpha);
  }
}
