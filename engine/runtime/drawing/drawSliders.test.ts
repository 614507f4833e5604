import { describe, expect, it } from "vitest";
import type { Slider } from "../../content/types";
import { windowDoc } from "../engineFixtures";
import { sliderValueText } from "./drawSliders";

const slider = (more: Partial<Slider>): Slider => ({ id: "s", rect: { x: 0, y: 0, w: 100, h: 20 }, min: 0, max: 1, initial: 0, ...more });

describe("sliderValueText", () => {
  it.each<[string, Partial<Slider>, boolean, string]>([
    ["a volume in percent", { volume: "se" }, false, "46%"],
    ["a 0–1 factor as a plain number", { param: "tint" }, false, "0.46"],
    ["the auto-repeat speed of a window without seconds as a factor", { auto: true }, false, "0.46"],
    ["the auto-repeat time of a window with strokeSeconds in seconds", { auto: true }, true, "0.46秒"],
  ])("shows %s", (_, more, seconds, text) => {
    const window = windowDoc("w", seconds ? { strokeSeconds: 2 } : {});
    expect(sliderValueText(slider(more), window, 0.456)).toBe(text);
  });
});
