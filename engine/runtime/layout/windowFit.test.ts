import { describe, expect, it } from "vitest";
import { windowDoc } from "./fixtures";
import { screenFit, surfaceRatio, toVirtual } from "./screenFit";
import { canvasToSurface, rectFraction, surfaceToCanvas, windowFit, windowFitVirtual } from "./windowFit";

const fullHd = { virtualWidth: 1920, virtualHeight: 1080 };

describe("screenFit", () => {
  it("fits a 1920 × 1080 game into a 1000 × 1000 surface with bars above and below", () => {
    const fit = screenFit(fullHd, { w: 1000, h: 1000 });
    expect(fit.scale).toBeCloseTo(0.5208333);
    expect(fit.padX).toBeCloseTo(0);
    expect(fit.padY).toBeCloseTo(218.75);
    const centre = toVirtual(500, 500, fit);
    expect(centre.x).toBeCloseTo(960);
    expect(centre.y).toBeCloseTo(540);
  });
});

describe("surfaceRatio", () => {
  it.each([
    ["a ratio-2 window smaller than the game", { w: 1600, h: 980 }, 2, 1.2],
    ["a ratio-2 window a quarter of the game", { w: 960, h: 540 }, 2, 2],
    ["a ratio-2 window as large as the game", { w: 1920, h: 1200 }, 2, 1],
    ["a ratio-1 window smaller than the game", { w: 800, h: 600 }, 1, 1],
    ["a ratio-1 window larger than the game", { w: 3840, h: 2160 }, 1, 1],
    ["an unknown device ratio", { w: 800, h: 600 }, 0, 1],
    ["a window of no size", { w: 0, h: 0 }, 2, 2],
  ])("draws %s at the game's own resolution at most", (_, page, device, ratio) => {
    expect(surfaceRatio(fullHd, page, device)).toBeCloseTo(ratio);
  });
});

describe("windowFit", () => {
  it("centres a canvas of another aspect inside the window rect, and maps points both ways", () => {
    // Right half of the screen on a 1920 × 1080 surface: 960 × 1080 for a 800 × 1200 canvas.
    const window = windowDoc("w", { rect: { x: 0.5, y: 0, w: 0.5, h: 1 }, canvas: { w: 800, h: 1200 } });
    const fit = windowFit(window, fullHd, { w: 1920, h: 1080 });
    expect(fit).toEqual({ rect: { x: 960, y: 0, w: 960, h: 1080 }, scale: 0.9, offsetX: 960 + 120, offsetY: 0 });
    expect(canvasToSurface(fit, 400, 600)).toEqual({ x: 1440, y: 540 });
    // A point in the empty band left of the canvas is still in the window, at a negative canvas x.
    expect(surfaceToCanvas(fit, 990, 540)).toEqual({ x: -100, y: 600 });
  });

  it("reads a rect in virtual pixels and places it with its anchor and pivot", () => {
    const window = windowDoc("w", { rect: { x: 0, y: 0, w: 480, h: 270 }, rectUnit: "px", anchor: "bottomright", pivot: "bottomright", canvas: { w: 480, h: 270 } });
    expect(rectFraction(window, fullHd)).toEqual({ x: 0, y: 0, w: 0.25, h: 0.25 });
    expect(windowFit(window, fullHd, { w: 960, h: 540 }).rect).toEqual({ x: 720, y: 405, w: 240, h: 135 });
    expect(windowFitVirtual(window, fullHd)).toEqual({ scale: 1, offsetX: 1440, offsetY: 810 });
  });

  it("places a window without rect or canvas nowhere instead of throwing", () => {
    const broken = { ...windowDoc("w"), rect: undefined, canvas: undefined } as never;
    expect(windowFit(broken, fullHd, { w: 1920, h: 1080 }).rect).toEqual({ x: 0, y: 0, w: 0, h: 0 });
    expect(() => windowFitVirtual(broken, fullHd)).not.toThrow();
  });

  it("stretches a window in x between fractional margins", () => {
    const window = windowDoc("w", { rect: { x: 0.1, y: 0, w: 0.2, h: 0.5 }, stretch: "x" });
    expect(windowFit(window, { virtualWidth: 100, virtualHeight: 100 }, { w: 100, h: 100 }).rect).toEqual({ x: 10, y: 0, w: 70, h: 50 });
  });
});
