import { describe, expect, it } from "vitest";
import { reanchored, repivoted } from "./anchoredPlacement";
import { decimalsFor, scrubbedValue, scrubFactor } from "./scrub";
import { decibelText, gainAt, gainReadout, positionOf } from "./volumeGain";

describe("scrubbing", () => {
  it.each([
    { keys: {}, dx: 12, step: 1, start: 5, value: 17 },
    { keys: { shiftKey: true }, dx: 4, step: 1, start: 0, value: 40 },
    { keys: { altKey: true }, dx: 7, step: 0.1, start: 1, value: 1.07 },
    { keys: { ctrlKey: true }, dx: -30, step: 0.05, start: 0.5, value: 0.35 },
    { keys: {}, dx: 2, step: 1, start: 5, value: undefined },
  ])("moving $dx px with $keys from $start (step $step) gives $value", ({ keys, dx, step, start, value }) => {
    const factor = scrubFactor({ shiftKey: false, altKey: false, ctrlKey: false, ...keys });
    expect(scrubbedValue(start, dx, step, factor)).toBe(value);
  });

  it("shows as many decimals as one step needs, at most six", () => {
    expect([10, 1, 0.1, 0.01, 0.005, 1e-9].map(decimalsFor)).toEqual([0, 0, 1, 2, 3, 6]);
  });
});

describe("volume fader", () => {
  it.each([
    { position: 0, gain: 0, readout: "×0.00 / -∞ dB" },
    { position: 0.25, gain: 0.5, readout: "×0.50 / -6.0 dB" },
    { position: 0.5, gain: 1, readout: "×1.00 / 0.0 dB" },
    { position: 0.505, gain: 1, readout: "×1.00 / 0.0 dB" },
    { position: 1, gain: 3, readout: "×3.00 / +9.5 dB" },
  ])("position $position is ×$gain", ({ position, gain, readout }) => {
    expect(gainAt(position)).toBe(gain);
    expect(gainReadout(gainAt(position))).toBe(readout);
  });

  it("puts stored gains back where they came from, clamped to the fader", () => {
    expect([0, 1, 2, 3, 7].map(positionOf)).toEqual([0, 0.5, 0.75, 1, 1]);
    expect(decibelText(0.999)).toBe("0.0 dB");
  });
});

describe("anchor and pivot changes", () => {
  const parent = { w: 800, h: 600 };

  it("keeps a top-left layer drawn in place when it stretches across, turning its size into a right margin", () => {
    const next = reanchored({ x: 100, y: 50, w: 200, h: 80 }, { w: 200, h: 80 }, parent, "topleft", "x", 0);
    expect(next).toEqual({ x: 100, y: 50, w: 500, h: 80, anchor: "topleft", stretch: "x" });
  });

  it("re-measures the position from the new anchor and keeps a picture's natural size out of the document", () => {
    const next = reanchored({ x: 100, y: 50, pivot: "center" }, { w: 40, h: 20 }, parent, "bottomright", undefined, 0);
    expect(next).toEqual({ x: -700, y: -550, anchor: "bottomright", pivot: "center" });
  });

  it("moves the position by the size when the pivot changes, except on stretched axes", () => {
    expect(repivoted({ x: 10, y: 10, w: 100, h: 50 }, { w: 100, h: 50 }, "bottomright", 0)).toMatchObject({ x: 110, y: 60, pivot: "bottomright" });
    expect(repivoted({ x: 10, y: 10, w: 100, h: 50, stretch: "x" }, { w: 100, h: 50 }, "center", 0)).toMatchObject({ x: 10, y: 35 });
  });
});
