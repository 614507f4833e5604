import { useEffect, useRef, useState } from "preact/hooks";

import type { Preview } from "../canvas/Preview";
import { EditOps } from "../ops/EditOps";
import { GaugeCurves } from "./GaugeCurves";
import { ROW_KIND_LABELS, type RowKind, type TimelineRow } from "./TimelineRow";

const REFRESH_MS = 150;
const ALL = "";

function clock(ms: number): string {
  const seconds = ms / 1000;
  const minutes = Math.floor(seconds / 60);
  return `${minutes}:${(seconds - minutes * 60).toFixed(1).padStart(4, "0")}`;
}

/**
 * The timeline of the play: one row per thing that happened, newest at the bottom, following the play
 * unless paused; a row with a place selects it, as the issues panel's rows do.
 */
export function TimelinePanel({ preview }: { preview: Preview }) {
  const timeline = preview.timeline;
  const [kind, setKind] = useState<RowKind | typeof ALL>(ALL);
  const [subject, setSubject] = useState(ALL);
  const [paused, setPaused] = useState(false);
  const [rows, setRows] = useState<TimelineRow[]>(() => timeline.rows.toArray());
  const [near, setNear] = useState<number | null>(null);
  const list = useRef<HTMLOListElement>(null);
  useEffect(() => {
    if (paused) return;
    let shown = -1;
    const refresh = () => {
      const version = timeline.version + timeline.gauges.version;
      if (version === shown) return;
      shown = version;
      setRows(timeline.rows.toArray());
    };
    refresh();
    const timer = setInterval(refresh, REFRESH_MS);
    return () => clearInterval(timer);
  }, [timeline, paused]);
  useEffect(() => {
    const element = list.current;
    if (element && !paused && near === null) element.scrollTop = element.scrollHeight;
  }, [rows, paused]);
  // The row nearest to the time hovered on the curves.
  const nearSeq = near === null ? null : rows.reduce<TimelineRow | null>((best, row) => (!best || Math.abs(row.at - near) < Math.abs(best.at - near) ? row : best), null)?.seq;
  useEffect(() => {
    if (nearSeq !== null && nearSeq !== undefined) list.current?.querySelector(`[data-seq="${nearSeq}"]`)?.scrollIntoView({ block: "nearest" });
  }, [nearSeq]);

  const engine = preview.engine;
  const subjects = engine
    ? [
        ...engine.world.gaugeSnapshot().map((gauge) => ({ id: gauge.id, label: `ゲージ: ${gauge.label}` })),
        ...engine.world.stateSnapshot().map((state) => ({ id: state.id, label: `状態: ${state.label}` })),
      ]
    : [];
  const shown = rows.filter((row) => (kind === ALL || row.kind === kind) && (subject === ALL || row.subject === subject));
  const studio = preview.studio;
  return (
    <div class="timeline-panel" role="region" aria-label="タイムライン">
      <div class="timeline-bar">
        <select aria-label="種類で絞り込む" value={kind} onChange={(event) => setKind(event.currentTarget.value as RowKind)}>
          <option value={ALL}>すべての種類</option>
          {(Object.keys(ROW_KIND_LABELS) as RowKind[]).map((each) => (
            <option key={each} value={each}>
              {ROW_KIND_LABELS[each]}
            </option>
          ))}
        </select>
        <select aria-label="ゲージ・状態で絞り込む" value={subject} onChange={(event) => setSubject(event.currentTarget.value)}>
          <option value={ALL}>すべてのゲージ・状態</option>
          {subjects.map((each) => (
            <option key={each.id} value={each.id}>
              {each.label}
            </option>
          ))}
        </select>
        <button type="button" aria-pressed={paused} onClick={() => setPaused(!paused)}>
          {paused ? "再開" : "一時停止"}
        </button>
        <button type="button" onClick={() => timeline.clear()}>
          消去
        </button>
        <span class="timeline-count">{`${shown.length} 行`}</span>
      </div>
      <ol class="timeline-rows" ref={list}>
        {shown.length === 0 && <li class="timeline-empty">プレイモードで遊ぶと、ここに起きたことが並びます</li>}
        {shown.map((row) => {
          const site = row.site;
          return (
            <li
              key={row.seq}
              class={`timeline-row kind-${row.kind}${row.tone ? ` tone-${row.tone}` : ""}${site ? " timeline-site" : ""}${row.seq === nearSeq ? " timeline-near" : ""}`}
              data-kind={row.kind}
              data-seq={row.seq}
              title={site ? "押すとその場所へ移ります" : undefined}
              onClick={site ? () => EditOps.goToSite(studio, site) : undefined}
            >
              <span class="timeline-time">{clock(row.at)}</span>
              <span class="timeline-kind">{ROW_KIND_LABELS[row.kind]}</span>
              <span class="timeline-text">
                {row.text}
                {row.detail && <span class="timeline-detail">{row.detail}</span>}
              </span>
            </li>
          );
        })}
      </ol>
      {engine && <GaugeCurves engine={engine} history={timeline.gauges} rows={rows} version={timeline.gauges.version + rows.length} onHover={setNear} />}
    </div>
  );
}
