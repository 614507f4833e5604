import type { BenchStep } from "./Benchmark";

/** What the benchmark report tells beside its steps. */
export interface BenchmarkReport {
  /** UTC, "YYYY-MM-DD HH:MM:SS". */
  time: string;
  /** Width + "x" + height. */
  resolution: string;
  gpu: string;
  textures: number;
  textureMb: number;
  loadMs: number;
  steps: readonly BenchStep[];
}

const HEADERS = ["倍率", "レイヤー", "fps", "p50 ms", "p95 ms", "p99 ms", "CPU ms", "draw", "判定"];
const SIXTY_FPS_P95_MS = 17.5;
const THIRTY_FPS_P95_MS = 34;

function verdict(step: BenchStep): string {
  const { p95 } = step;
  // Without samples p95 reads 0, which would pass every bound.
  if (step.samples === 0) return "未達";
  if (p95 <= SIXTY_FPS_P95_MS) return "60fps 達成";
  if (p95 <= THIRTY_FPS_P95_MS) return "30fps 台";
  return "未達";
}

/** The finish time as the report shows it: ISO 8601 in UTC, to the second, with a space for the "T". */
export function reportTime(date: Date): string {
  return date.toISOString().slice(0, 19).replace("T", " ");
}

/** The benchmark's text report: the setting, then one right-aligned row per level. */
export function formatBenchmarkReport(report: BenchmarkReport): string {
  const rows = report.steps.map((step) => [
    `×${step.stress}`,
    String(step.layers),
    step.fps.toFixed(1),
    step.p50.toFixed(2),
    step.p95.toFixed(2),
    step.p99.toFixed(2),
    step.cpuMs.toFixed(2),
    step.drawCalls.toFixed(0),
    verdict(step),
  ]);
  // Counted in characters: every cell is in the basic plane, so the string length is the character count.
  const widths = HEADERS.map((header, i) => Math.max(header.length, ...rows.map((row) => row[i]!.length)));
  const line = (cells: readonly string[]) => cells.map((cell, i) => cell.padStart(widths[i]!)).join("  ");
  return [
    "Pokira ベンチマーク結果",
    `  日時       : ${report.time}`,
    `  解像度     : ${report.resolution}`,
    `  GPU        : ${report.gpu}`,
    `  テクスチャ : ${report.textures} 枚 / VRAM概算 ${report.textureMb.toFixed(1)} MB`,
    `  ロード     : ${(report.loadMs / 1000).toFixed(2)} s`,
    "",
    line(HEADERS),
    line(widths.map((width) => "-".repeat(width))),
    ...rows.map(line),
    "",
  ].join("\n");
}
