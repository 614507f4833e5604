import type { GaugeReading, StateReading } from "../engine/sim/World";

/** What the HUD shows, gathered by the player once per refresh. */
export interface HudInput {
  fps: number;
  p50: number;
  p99: number;
  cpuMs: number;
  drawCalls: number;
  quads: number;
  textures: number;
  textureMb: number;
  gpu: string;
  resolution: string;
  loadMs: number;
  source: string;
  paused: boolean;
  difficulty: string;
  hand: string;
  locked: boolean;
  gauges: readonly GaugeReading[];
  states: readonly StateReading[];
  status: string;
  /** Newest first, as kind + ": " + message. */
  events: readonly string[];
  findings: number;
  selfTest: { passed: number; total: number };
  /** While the benchmark runs. */
  benchProgress: string | null;
  /** In alignment mode. */
  alignment: string | null;
}

const HAND_LABELS: Record<string, string> = {
  none: "離している（急減衰）",
  resting: "置いている（緩減衰）",
  active: "動かしている（減衰なし）",
};

const ALIGN_KEYS = "Tab 対象切替 / [ ] 段階送り / 矢印 移動(Shiftで10px) / D 書き出し";

export function handLabel(hand: string): string {
  return HAND_LABELS[hand] ?? hand;
}

export function escapeHtml(text: string): string {
  return text.replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);
}

const row = (label: string, value: string, cls = "") => `<div class="row"><span>${escapeHtml(label)}</span><b${cls ? ` class="${cls}"` : ""}>${value}</b></div>`;
const heading = (text: string) => `<h4>${escapeHtml(text)}</h4>`;

function gaugeLines(gauges: readonly GaugeReading[]): string {
  return gauges
    .map((gauge) => {
      const percent = Math.min(100, Math.max(0, gauge.max > 0 ? (gauge.value / gauge.max) * 100 : 0));
      const frozen = gauge.frozen ? ` <span style="color:#7fa3a7">(停止)</span>` : "";
      const bar = `<div class="bar"><i style="width:${percent.toFixed(1)}%;background:${escapeHtml(gauge.color)}${gauge.frozen ? ";opacity:0.5" : ""}"></i></div>`;
      return `<div class="row"><span>${escapeHtml(gauge.label)}${frozen}</span><b>${gauge.value.toFixed(1)}%</b></div>${bar}`;
    })
    .join("");
}

function fpsClass(fps: number): string {
  if (fps >= 58) return "ok";
  if (fps >= 45) return "warn";
  return "bad";
}

/** The HUD's markup: the game's state first, then the performance figures, then the running tools. */
export function hudHtml(input: HudInput): string {
  const parts = [heading("ゲージ"), gaugeLines(input.gauges)];
  parts.push(row("手の状態", escapeHtml(handLabel(input.hand))), row("難易度", escapeHtml(input.difficulty)));
  if (input.locked) parts.push(row("操作不可", "中断中", "lock"));
  parts.push(heading("ステート"), ...input.states.map((state) => row(state.label, escapeHtml(state.stageLabel))));
  parts.push(heading("直前の操作"), `<div class="${input.status.startsWith("拒否") ? "refused" : "last"}">${escapeHtml(input.status === "" ? "—" : input.status)}</div>`);
  parts.push(
    heading("イベント"),
    input.events.length === 0 ? `<div class="dim">なし</div>` : input.events.map((event) => `<div>${escapeHtml(event)}</div>`).join(""),
  );
  const { passed, total } = input.selfTest;
  parts.push(
    "<hr>",
    row("fps", `${input.fps.toFixed(1)}${input.paused ? "  PAUSED" : ""}`, fpsClass(input.fps)),
    row("frame p50 / p99", `${input.p50.toFixed(1)} / ${input.p99.toFixed(1)} ms`),
    row("CPU", `${input.cpuMs.toFixed(2)} ms`),
    row("draw / quad", `${input.drawCalls} / ${input.quads}`),
    row("テクスチャ", `${input.textures}枚 / ${input.textureMb.toFixed(1)}MB`),
    row("ロード", `${(input.loadMs / 1000).toFixed(2)} s`),
    row("読み込み元", escapeHtml(input.source)),
    input.findings > 0 ? row("検証", `${input.findings}件（Console）`, "warn") : row("検証", "問題なし", "ok"),
    row("自己テスト", `${passed} / ${total} 通過`, passed < total ? "bad" : "ok"),
    row("解像度", escapeHtml(input.resolution)),
    `<div class="dim">${escapeHtml(input.gpu)}</div>`,
  );
  if (input.benchProgress !== null) parts.push("<hr>", row("ベンチ実行中", escapeHtml(input.benchProgress)));
  if (input.alignment !== null) {
    parts.push("<hr>", heading("配置調整モード"), `<div>${escapeHtml(input.alignment)}</div>`, `<div class="dim">${escapeHtml(ALIGN_KEYS)}</div>`);
  }
  return parts.join("");
}
