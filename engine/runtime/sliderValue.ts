import type { Slider, WindowDoc } from "../content/types";
import { isFiniteNumber } from "../sim/jsonValues";
import { sliderRange } from "./autoRepeat";
import type { EngineState } from "./EngineState";

/** What sliders read of the engine and change in it. */
export type SliderState = Pick<
  EngineState,
  "applyTint" | "audio" | "autoRepeat" | "brightness" | "project" | "tintHue" | "world"
>;

// A slider edits one thing: a mixer volume, the colour tint, the brightness, its window's auto speed or,
// without any of these, a user parameter.

const clamp01 = (value: number) => Math.min(1, Math.max(0, value));

function initialOf(slider: Slider): number {
  return isFiniteNumber(slider.initial) ? slider.initial : 0;
}

export function sliderValue(engine: SliderState, slider: Slider, window: WindowDoc): number {
  if (slider.volume !== undefined) return engine.audio.volume(slider.volume);
  if (slider.tint === true) return engine.tintHue;
  if (slider.brightness === true) return engine.brightness;
  if (slider.auto === true) return engine.autoRepeat.factor(window) ?? initialOf(slider);
  const param = slider.param;
  if (typeof param === "string" && (engine.project.params ?? []).some((def) => def.id === param)) {
    const value = engine.world.param(param);
    if (isFiniteNumber(value)) return value;
  }
  return initialOf(slider);
}

export function setSliderValue(engine: SliderState, slider: Slider, value: number, window: WindowDoc): void {
  if (!isFiniteNumber(value)) return;
  const [min, max] = sliderRange(slider);
  const clamped = Math.min(max, Math.max(min, value));
  if (slider.volume !== undefined) {
    engine.audio.setVolume(slider.volume, clamped);
  } else if (slider.tint === true) {
    engine.tintHue = clamp01(clamped);
    engine.applyTint();
  } else if (slider.brightness === true) {
    engine.brightness = clamp01(clamped);
  } else if (slider.auto === true) {
    engine.autoRepeat.setFactor(window, clamped);
  } else if (typeof slider.param === "string") {
    engine.world.setParam(slider.param, clamped);
  }
}
