import { describe, expect, it } from "vitest";
import { seededRandom } from "../../../engine/sim/random";
import { biquad, halfRateLoop, mixInto, whiteNoise } from "./dsp";

/** The largest difference between two buffers. */
function largestDifference(a: Float32Array, b: Float32Array): number {
  return Math.max(...a.map((value, i) => Math.abs(value - b[i]!)));
}

describe("filtering a loop", () => {
  const loop = whiteNoise(4000, seededRandom(3));
  const twice = new Float32Array([...loop, ...loop]);

  it.each(["lowpass", "highpass", "bandpass"] as const)("%s round the loop is the filter's steady state on the repeated loop", (kind) => {
    const steady = biquad(twice, kind, 300, 2).subarray(4000);
    expect(largestDifference(biquad(loop, kind, 300, 2, true), steady)).toBeLessThan(1e-4);
  });

  it("halving the rate of a loop keeps it a loop", () => {
    const halved = halfRateLoop(loop);
    const halvedTwice = halfRateLoop(twice);
    expect(halved.length).toBe(2000);
    expect(largestDifference(halved, halvedTwice.subarray(2000))).toBeLessThan(1e-4);
  });
});

it("an event mixed into a loop near its end carries on at the start", () => {
  const loop = new Float32Array(10);
  mixInto(loop, new Float32Array([1, 2, 3, 4]), 8 / 22050, 0.5, true);
  expect([...loop]).toEqual([1.5, 2, 0, 0, 0, 0, 0, 0, 0.5, 1]);
});
