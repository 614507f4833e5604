/** One measured level of the benchmark. */
export interface BenchStep {
  stress: number;
  /** Quads drawn per frame at this level: one drawing's quads × the level. */
  layers: number;
  fps: number;
  p50: number;
  p95: number;
  p99: number;
  cpuMs: number;
  drawCalls: number;
  /** Frame times measured at this level; a level without any proves nothing. */
  samples: number;
}

const LEVELS = [1, 2, 4, 8, 16, 32] as const;
const WARMUP_MS = 700;
const MEASURE_MS = 2000;
const STALL_MS = 1000;

/** The value at quantile `q` of sorted samples, the same rule as the frame timer's. */
function quantile(sorted: readonly number[], q: number): number {
  return sorted.length === 0 ? 0 : sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * q))]!;
}

const mean = (values: readonly number[]) => (values.length === 0 ? 0 : values.reduce((sum, value) => sum + value, 0) / values.length);

/**
 * The stepped frame-time benchmark: each level is warmed up for 700 ms and then measured for 2 s. The
 * player draws every frame `level` times while it runs, so that each level multiplies the drawing work.
 */
export class Benchmark {
  readonly levels: readonly number[] = LEVELS;
  running = false;
  private levelIndex = 0;
  private measuring = false;
  private phaseStart = 0;
  private frameTimes: number[] = [];
  private cpuTimes: number[] = [];
  private drawCounts: number[] = [];
  private steps: BenchStep[] = [];

  constructor(private readonly onComplete: (steps: BenchStep[]) => void) {}

  /** How many times the current frame is to be drawn. */
  get level(): number {
    return this.running ? this.levels[this.levelIndex]! : 1;
  }

  start(now: number): void {
    this.running = true;
    this.levelIndex = 0;
    this.steps = [];
    this.beginLevel(now);
  }

  stop(): void {
    this.running = false;
  }

  progress(): string {
    return `${this.levelIndex + 1}/${this.levels.length}  ×${this.level}  ${this.measuring ? "measure" : "warmup"}`;
  }

  /** Once per frame while running: CPU time and draw calls of all `level` drawings, quads of one. */
  sample(timestamp: number, dt: number, cpuMs: number, drawCalls: number, quads: number): void {
    if (!this.running) return;
    if (!this.measuring) {
      if (timestamp - this.phaseStart < WARMUP_MS) return;
      this.measuring = true;
      this.phaseStart = timestamp;
      return;
    }
    if (dt > 0 && dt < STALL_MS) this.frameTimes.push(dt);
    this.cpuTimes.push(cpuMs);
    this.drawCounts.push(drawCalls);
    if (timestamp - this.phaseStart < MEASURE_MS) return;
    const sorted = [...this.frameTimes].sort((a, b) => a - b);
    const meanDt = mean(this.frameTimes);
    this.steps.push({
      stress: this.level,
      layers: quads * this.level,
      fps: meanDt > 0 ? 1000 / meanDt : 0,
      p50: quantile(sorted, 0.5),
      p95: quantile(sorted, 0.95),
      p99: quantile(sorted, 0.99),
      cpuMs: mean(this.cpuTimes),
      drawCalls: mean(this.drawCounts),
      samples: this.frameTimes.length,
    });
    if (this.levelIndex + 1 < this.levels.length) {
      this.levelIndex++;
      this.beginLevel(timestamp);
      return;
    }
    this.running = false;
    this.onComplete(this.steps);
  }

  private beginLevel(now: number): void {
    this.measuring = false;
    this.phaseStart = now;
    this.frameTimes = [];
    this.cpuTimes = [];
    this.drawCounts = [];
  }
}
