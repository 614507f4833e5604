import { useEffect, useRef, useState } from "preact/hooks";

import type { Engine } from "../../engine/runtime/Engine";
import type { GaugeHistory, GaugeSample } from "./GaugeHistory";
import type { TimelineRow } from "./TimelineRow";

/** What the plot shows at once; older play is reached by scrolling. */
const SPAN_MS = 60_000;
const HEIGHT = 110;
const BAND = 8;
const HAND_COLORS = { active: "rgba(55, 142, 240, .75)", resting: "rgba(230, 134, 25, .6)", none: "rgba(144, 144, 144, .25)" } as const;

interface Props {
  engine: Engine;
  history: GaugeHistory;
  /** Threshold rows, to mark where a curve crossed a line. */
  rows: readonly TimelineRow[];
  /** Refreshes the plot when it changes. */
  version: number;
  onHover(at: number | null): void;
}

interface Plot {
  from: number;
  to: number;
  samples: GaugeSample[];
}

/**
 * Every gauge of the scene over the last minute (or an earlier minute when scrolled back), with its
 * threshold lines, the crossings marked and the hand state as a band along the bottom.
 */
export function GaugeCurves({ engine, history, rows, version, onHover }: Props) {
  const canvas = useRef<HTMLCanvasElement>(null);
  const [back, setBack] = useState(0);
  const [hover, setHover] = useState<{ x: number; text: string } | null>(null);
  const span = Math.max(0, history.last - history.first - SPAN_MS);
  const to = history.last - Math.min(back, span);
  const plot: Plot = { from: to - SPAN_MS, to, samples: history.between(to - SPAN_MS, to) };
  useEffect(() => draw(canvas.current, engine, plot, rows), [version, back, engine]);

  const hovered = (event: MouseEvent) => {
    const element = canvas.current!;
    const box = element.getBoundingClientRect();
    const at = plot.from + ((event.clientX - box.left) / box.width) * SPAN_MS;
    const nearest = nearestSample(plot.samples, at);
    if (!nearest) return;
    const values = [...nearest.values].map(([id, value]) => `${engine.world.gaugeLabel(id)} ${value.toFixed(1)}`).join(" / ");
    setHover({ x: event.clientX - box.left, text: `${(nearest.at / 1000).toFixed(1)} 秒: ${values}` });
    onHover(nearest.at);
  };
  return (
    <div class="gauge-curves">
      <div class="gauge-curves-plot">
        <canvas
          ref={canvas}
          aria-label="ゲージの推移"
          onMouseMove={hovered}
          onMouseLeave={() => {
            setHover(null);
            onHover(null);
          }}
        />
        {hover && (
          <div class="gauge-curves-tip" style={{ left: `${hover.x}px` }}>
            {hover.text}
          </div>
        )}
      </div>
      {span > 0 && (
        <input
          type="range"
          aria-label="さかのぼる"
          min={0}
          max={span}
          step={SPAN_MS / 60}
          value={span - Math.min(back, span)}
          onInput={(event) => setBack(span - Number(event.currentTarget.value))}
        />
      )}
    </div>
  );
}

function nearestSample(samples: readonly GaugeSample[], at: number): GaugeSample | undefined {
  let best: GaugeSample | undefined;
  for (const sample of samples) if (!best || Math.abs(sample.at - at) < Math.abs(best.at - at)) best = sample;
  return best;
}

function draw(element: HTMLCanvasElement | null, engine: Engine, plot: Plot, rows: readonly TimelineRow[]): void {
  if (!element) return;
  const ratio = window.devicePixelRatio || 1;
  const width = Math.max(1, Math.round(element.clientWidth * ratio));
  const height = Math.round(HEIGHT * ratio);
  if (element.width !== width || element.height !== height) Object.assign(element, { width, height });
  const context = element.getContext("2d");
  if (!context) return;
  context.clearRect(0, 0, width, height);
  const band = BAND * ratio;
  const top = 4 * ratio;
  const bottom = height - band - 2 * ratio;
  const x = (at: number) => ((at - plot.from) / SPAN_MS) * width;
  const readings = engine.world.gaugeSnapshot();

  // The hand state, one stretch per sample.
  plot.samples.forEach((sample, index) => {
    const next = plot.samples[index + 1]?.at ?? sample.at + 100;
    context.fillStyle = HAND_COLORS[sample.hand];
    context.fillRect(x(sample.at), height - band, Math.max(1, x(next) - x(sample.at)), band);
  });

  context.font = `${10 * ratio}px sans-serif`;
  // Lines of several gauges may lie close together: a label goes only where none is yet.
  const labelled: number[] = [];
  for (const reading of readings) {
    const def = engine.world.gaugeDefs.get(reading.id);
    if (!def) continue;
    const y = (value: number) => bottom - ((value - def.min) / Math.max(1e-9, def.max - def.min)) * (bottom - top);
    context.strokeStyle = reading.color;
    context.fillStyle = reading.color;
    context.globalAlpha = 0.55;
    context.setLineDash([4 * ratio, 3 * ratio]);
    context.lineWidth = ratio;
    for (const threshold of def.thresholds) {
      if (!Number.isFinite(threshold.at)) continue;
      context.beginPath();
      context.moveTo(0, y(threshold.at));
      context.lineTo(width, y(threshold.at));
      context.stroke();
      // Above its line, or below it where the line runs along the top edge and the text would be cut off.
      const above = y(threshold.at) - 2 * ratio;
      const labelY = above < 11 * ratio ? y(threshold.at) + 11 * ratio : above;
      if (labelled.some((other) => Math.abs(other - labelY) < 12 * ratio)) continue;
      labelled.push(labelY);
      context.fillText(`${reading.label} ${threshold.at}`, 2 * ratio, labelY);
    }
    context.setLineDash([]);
    context.globalAlpha = 1;
    context.lineWidth = 2 * ratio;
    context.beginPath();
    let started = false;
    for (const sample of plot.samples) {
      const value = sample.values.get(reading.id);
      if (value === undefined) continue;
      if (started) context.lineTo(x(sample.at), y(value));
      else context.moveTo(x(sample.at), y(value));
      started = true;
    }
    context.stroke();
    for (const row of rows) {
      if (row.kind !== "threshold" || row.subject !== reading.id || row.at < plot.from || row.at > plot.to) continue;
      const value = nearestSample(plot.samples, row.at)?.values.get(reading.id);
      if (value === undefined) continue;
      context.beginPath();
      context.arc(x(row.at), y(value), 4 * ratio, 0, Math.PI * 2);
      context.fill();
    }
  }
}
