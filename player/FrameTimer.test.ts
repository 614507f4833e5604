import { describe, expect, it } from "vitest";
import { FrameTimer } from "./FrameTimer";

/** Ticks the timer through the given deltas starting at time 0. */
function ticked(deltas: number[]): FrameTimer {
  const timer = new FrameTimer(0);
  let now = 0;
  for (const delta of deltas) timer.tick((now += delta));
  return timer;
}

describe("FrameTimer", () => {
  it("returns the delta of each tick, unclamped", () => {
    const timer = new FrameTimer(100);
    expect(timer.tick(116)).toBe(16);
    expect(timer.tick(60116)).toBe(60000);
  });

  it("keeps the last 240 samples: one 40 ms frame among 16 ms frames is the max, not p99", () => {
    const timer = ticked([40, ...Array<number>(239).fill(16)]);
    expect(timer.percentiles()).toEqual({ p50: 16, p95: 16, p99: 16, max: 40 });
    // 240 more frames push the 40 ms one out.
    const later = ticked([40, ...Array<number>(479).fill(16)]);
    expect(later.percentiles().max).toBe(16);
  });

  it("counts a stall for fps but not for the percentiles", () => {
    const timer = ticked([10, 1500, 30]);
    expect(timer.percentiles()).toEqual({ p50: 30, p95: 30, p99: 30, max: 30 });
    expect(timer.fps).toBeCloseTo((2 * 1000) / 1510, 6);
  });

  it("updates fps once 500 ms have passed and starts counting again", () => {
    const timer = ticked(Array<number>(30).fill(20));
    // 25 frames made the first 500 ms; the next 5 are still being counted.
    expect(timer.fps).toBe(50);
  });

  it("reads zeros without samples and after a reset", () => {
    expect(new FrameTimer(0).percentiles()).toEqual({ p50: 0, p95: 0, p99: 0, max: 0 });
    const timer = ticked([16, 17]);
    timer.reset(1000);
    expect(timer.percentiles()).toEqual({ p50: 0, p95: 0, p99: 0, max: 0 });
    expect(timer.tick(1016)).toBe(16);
  });

  it("gives the delta of a frame that was not drawn but counts only drawn frames", () => {
    const timer = new FrameTimer(0);
    const deltas = [16, 32, 48, 64, 600].map((at, i) => timer.tick(at, i % 2 === 0));
    expect(deltas).toEqual([16, 16, 16, 16, 536]);
    expect(timer.percentiles()).toMatchObject({ p50: 16, max: 536 });
    expect(timer.fps).toBe(5);
  });
});
