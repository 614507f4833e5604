export interface FramePercentiles {
  p50: number;
  p95: number;
  p99: number;
  max: number;
}

const CAPACITY = 240;
/** Deltas at or above this are stalls (a hidden tab, a breakpoint), not frame times. */
const STALL_MS = 1000;
const FPS_WINDOW_MS = 500;

/** The value at quantile `q` of sorted samples, as the HUD and the benchmark report it. */
function quantile(sorted: Float64Array, q: number): number {
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * q))]!;
}

/**
 * Frame deltas from animation-frame timestamps, the last 240 of them for percentiles, and a running fps.
 * A frame that was the same as the last one is not drawn; it gives its delta but is no frame time, so
 * the figures say how drawn frames keep pace.
 */
export class FrameTimer {
  readonly capacity = CAPACITY;
  fps = 0;
  // A ring, so that a frame allocates nothing.
  private readonly samples = new Float64Array(CAPACITY);
  private count = 0;
  private next = 0;
  private previous: number;
  private frames = 0;
  private fpsSince: number;

  constructor(now = performance.now()) {
    this.previous = now;
    this.fpsSince = now;
  }

  /** The delta the next `tick` at `timestamp` will give, for a frame that learns whether it draws only at its end. */
  sinceLast(timestamp: number): number {
    return timestamp - this.previous;
  }

  /** The time since the previous tick in ms; stalls count for fps but not for the percentiles. */
  tick(timestamp: number, drawn = true): number {
    const delta = timestamp - this.previous;
    this.previous = timestamp;
    if (!drawn) return delta;
    if (delta > 0 && delta < STALL_MS) {
      this.samples[this.next] = delta;
      this.next = (this.next + 1) % CAPACITY;
      this.count = Math.min(CAPACITY, this.count + 1);
    }
    this.frames++;
    const elapsed = timestamp - this.fpsSince;
    if (elapsed >= FPS_WINDOW_MS) {
      this.fps = (this.frames * 1000) / elapsed;
      this.frames = 0;
      this.fpsSince = timestamp;
    }
    return delta;
  }

  percentiles(): FramePercentiles {
    if (this.count === 0) return { p50: 0, p95: 0, p99: 0, max: 0 };
    const sorted = this.samples.slice(0, this.count).sort();
    return { p50: quantile(sorted, 0.5), p95: quantile(sorted, 0.95), p99: quantile(sorted, 0.99), max: sorted[sorted.length - 1]! };
  }

  reset(now = performance.now()): void {
    this.count = 0;
    this.next = 0;
    this.frames = 0;
    this.fps = 0;
    this.previous = now;
    this.fpsSince = now;
  }
}
