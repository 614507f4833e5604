import { describe, expect, it } from "vitest";
import { Benchmark, type BenchStep } from "./Benchmark";
import { formatBenchmarkReport, reportTime } from "./formatBenchmarkReport";

describe("the benchmark", () => {
  it("measures six levels of 0.7 s warm-up and 2 s each, leaving stalls out of the frame times", () => {
    let steps: BenchStep[] = [];
    const bench = new Benchmark((done) => (steps = done));
    bench.start(0);
    const progress: string[] = [];
    let now = 0;
    while (bench.running) {
      now += 16;
      const stall = now === 1600;
      bench.sample(now, stall ? 1500 : 16, bench.level, 3 * bench.level, 100);
      if (!progress.includes(bench.progress())) progress.push(bench.progress());
      if (now > 60_000) break;
    }
    expect(progress.slice(0, 3)).toEqual(["1/6  ×1  warmup", "1/6  ×1  measure", "2/6  ×2  warmup"]);
    expect(now).toBeGreaterThanOrEqual(6 * 2700);
    expect(now).toBeLessThan(6 * 2700 + 6 * 3 * 16);
    expect(steps.map((step) => [step.stress, step.layers, step.cpuMs, step.drawCalls])).toEqual(
      [1, 2, 4, 8, 16, 32].map((level) => [level, 100 * level, level, 3 * level]),
    );
    expect(steps[0]).toMatchObject({ fps: 62.5, p50: 16, p95: 16, p99: 16 });
  });
});

describe("the benchmark report", () => {
  const step = (stress: number, p95: number, samples = 120): BenchStep => ({ stress, layers: 1200 * stress, fps: 59.94, p50: 16.6, p95, p99: 40.125, cpuMs: 1.234, drawCalls: 2.6, samples });
  it("lines up right-aligned columns under a dashed rule and judges each level by its p95", () => {
    const text = formatBenchmarkReport({
      time: reportTime(new Date(Date.UTC(2026, 0, 2, 3, 4, 5))),
      resolution: "1920x1080",
      gpu: "SwiftShader",
      textures: 12,
      textureMb: 3.25,
      loadMs: 1234,
      steps: [step(1, 17.5), step(16, 34), step(32, 34.01)],
    });
    expect(text).toBe(
      [
        "Pokira ベンチマーク結果",
        "  日時       : 2026-01-02 03:04:05",
        "  解像度     : 1920x1080",
        "  GPU        : SwiftShader",
        "  テクスチャ : 12 枚 / VRAM概算 3.3 MB",
        "  ロード     : 1.23 s",
        "",
        " 倍率   レイヤー   fps  p50 ms  p95 ms  p99 ms  CPU ms  draw        判定",
        "---  -----  ----  ------  ------  ------  ------  ----  --------",
        " ×1   1200  59.9   16.60   17.50   40.13    1.23     3  60fps 達成",
        "×16  19200  59.9   16.60   34.00   40.13    1.23     3   30fps 台",
        "×32  38400  59.9   16.60   34.01   40.13    1.23     3        未達",
        "",
      ].join("\n"),
    );
  });

  it("does not call a level without frame samples achieved", () => {
    const text = formatBenchmarkReport({ time: "t", resolution: "r", gpu: "g", textures: 0, textureMb: 0, loadMs: 0, steps: [step(1, 0, 0), step(2, 0)] });
    const verdicts = text.split("\n").slice(9, 11).map((row) => row.trim().split(/\s{2,}/).at(-1));
    expect(verdicts).toEqual(["未達", "60fps 達成"]);
  });
});
