import type { Slider, WindowDoc } from "../../content/types";
import { clamp } from "../../sim/definitions";
import { isFiniteNumber, isRecord, numberOr } from "../../sim/jsonValues";
import type { FrameView } from "./FrameView";
import { isSliderLocked } from "../hitTest";
import { rectOf } from "../layout/documentValues";
import type { CanvasFit } from "../layout/windowFit";
import { loadedPicture } from "./loadedPicture";
import { WHITE, type Painter } from "./Painter";
import type { Rgb } from "./parseHexColor";
import { canvasRectOnSurface } from "./surfaceRect";

const TRACK: Rgb = [0.78, 0.82, 0.83];
const KNOB: Rgb = [0.27, 0.62, 0.66];
const LOCKED_ALPHA = 0.35;
const EMPTY_RANGE = 0.000001;

/** Where the value sits between the slider's ends, 0..1; an empty range puts it at the start. */
function sliderFraction(slider: Slider, value: number): number {
  const min = numberOr(slider.min, 0);
  const max = numberOr(slider.max, 1);
  if (Math.abs(max - min) < EMPTY_RANGE) return 0;
  return clamp((value - min) / (max - min), 0, 1);
}

/** Volumes in percent; seconds only where the value is one, the auto-repeat time of a window with `strokeSeconds`. */
export function sliderValueText(slider: Slider, window: WindowDoc, value: number): string {
  if (slider.volume !== undefined) return `${Math.round(value * 100)}%`;
  return slider.auto === true && isFiniteNumber(window.strokeSeconds) ? `${value.toFixed(2)}秒` : value.toFixed(2);
}

/** The window's sliders present in its active view: track, knob and the label with the value above. */
export function drawSliders(engine: FrameView, painter: Painter, window: WindowDoc, fit: CanvasFit, alpha: number): void {
  const { scale } = fit;
  for (const slider of engine.views.presentSliders(window)) {
    if (!isRecord(slider) || !engine.holds(slider.visibleWhen)) continue;
    const a = isSliderLocked(engine, slider) ? alpha * LOCKED_ALPHA : alpha;
    const value = engine.sliderValue(slider, window);
    const fraction = sliderFraction(slider, value);
    const box = rectOf(slider.rect);
    const rect = canvasRectOnSurface(fit, box);

    const track = loadedPicture(engine.textureStore, slider.trackImage);
    if (track) {
      painter.texture(track.tex, rect.x, rect.y, rect.w, rect.h, WHITE, a);
    } else {
      const barH = Math.max(3, 0.28 * box.h) * scale;
      painter.fill(rect.x, rect.y + (rect.h - barH) / 2, rect.w, barH, TRACK, a);
    }

    const knob = loadedPicture(engine.textureStore, slider.knobImage);
    const knobW = knob ? knob.entry.w * scale : Math.max(10, box.h / 2) * scale;
    const knobH = knob ? knob.entry.h * scale : rect.h;
    const knobX = rect.x + (rect.w - knobW) * fraction;
    const knobY = rect.y + (rect.h - knobH) / 2;
    if (knob) painter.texture(knob.tex, knobX, knobY, knobW, knobH, WHITE, a);
    else painter.fill(knobX, knobY, knobW, knobH, KNOB, a);

    if (typeof slider.label !== "string" || slider.label === "") continue;
    const text = engine.text.get(`${slider.label}  ${sliderValueText(slider, window, value)}`, {
      size: Math.max(10, Math.round(0.62 * box.h)),
      maxWidth: box.w,
      color: "#26363a",
      strokeWidth: 2.5,
      strokeColor: "rgba(255,255,255,0.9)",
    });
    painter.text(text, rect.x, rect.y - 2 - text.h * scale, scale, a);
  }
}
