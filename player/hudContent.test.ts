import { describe, expect, it } from "vitest";
import { hudHtml, type HudInput } from "./hudContent";

const base: HudInput = {
  fps: 59.96,
  p50: 16.64,
  p99: 33.3,
  cpuMs: 1.234,
  drawCalls: 3,
  quads: 120,
  textures: 8,
  textureMb: 2.25,
  gpu: "SwiftShader",
  resolution: "1920×1080",
  loadMs: 830,
  source: "exe 同梱",
  paused: false,
  difficulty: "ふつう",
  hand: "resting",
  locked: false,
  gauges: [{ id: "g", label: "形", value: 150, max: 100, color: "#46bdc6", frozen: true }],
  states: [],
  status: "",
  events: [],
  findings: 0,
  selfTest: { passed: 3, total: 4 },
  benchProgress: null,
  alignment: null,
};

const text = (html: string) => html.replace(/<[^>]+>/g, "|");

describe("the HUD", () => {
  it("shows the hand, a frozen gauge's full bar, the figures and their verdicts", () => {
    const html = hudHtml(base);
    expect(text(html)).toContain("置いている（緩減衰）");
    expect(html).toContain("(停止)");
    expect(html).toContain("width:100.0%;background:#46bdc6;opacity:0.5");
    expect(html).toMatch(/class="ok">60\.0</);
    expect(text(html)).toContain("16.6 / 33.3 ms");
    expect(html).toMatch(/class="bad">3 \/ 4 通過/);
    expect(text(html)).toContain("—");
    expect(html).not.toContain("操作不可");
  });

  it("adds the lock, a refused status, the benchmark and the alignment when they apply", () => {
    const html = hudHtml({ ...base, locked: true, status: "拒否: 足す<x>", benchProgress: "2/6  ×2  warmup", alignment: "対象なし" });
    expect(text(html)).toContain("操作不可||中断中");
    expect(html).toContain('class="refused">拒否: 足す&#60;x&#62;');
    expect(text(html)).toContain("ベンチ実行中||2/6  ×2  warmup");
    expect(text(html)).toContain("配置調整モード||対象なし");
  });
});
