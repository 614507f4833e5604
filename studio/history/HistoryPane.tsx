import { useSignal } from "@preact/signals";
import { useLayoutEffect, useRef } from "preact/hooks";

import type { StudioApp } from "../shell/StudioApp";
import { nearestScroll } from "../tree/treeWindow";
import { stepPlaces } from "./stepPlace";

/** Every row is one line of label and one of time and place, so the list draws only the rows in view. */
const ROW_HEIGHT = 40;
const OVERSCAN = 6;

// One formatter for every row: making one per call costs more than the rest of a row.
const clock = new Intl.DateTimeFormat("ja-JP", { hour: "2-digit", minute: "2-digit", second: "2-digit" });

/**
 * Every step since the project was opened, oldest first, then the steps redo would make again, faded.
 * Pressing a row undoes or redoes to just after that step; the first row goes back to how the project
 * was opened.
 */
export function HistoryPane({ app }: { app: StudioApp }) {
  const { studio } = app;
  const scroller = useRef<HTMLDivElement>(null);
  const scrollTop = useSignal(0);
  const viewHeight = useSignal(0);
  const { done, undone } = studio.historySteps;
  const rows = 1 + done.length + undone.length;

  useLayoutEffect(() => {
    const view = scroller.current!;
    viewHeight.value = view.clientHeight;
    view.scrollTop = nearestScroll(done.length * ROW_HEIGHT, ROW_HEIGHT, view.scrollTop, view.clientHeight);
    scrollTop.value = view.scrollTop;
  }, [done.length]);
  useLayoutEffect(() => {
    const view = scroller.current!;
    const resized = new ResizeObserver(() => (viewHeight.value = view.clientHeight));
    resized.observe(view);
    return () => resized.disconnect();
  }, []);

  const first = Math.max(0, Math.floor(scrollTop.value / ROW_HEIGHT) - OVERSCAN);
  const last = Math.min(rows, Math.ceil((scrollTop.value + viewHeight.value) / ROW_HEIGHT) + OVERSCAN);
  const place = stepPlaces(studio.project, studio.scenes);
  const shown = [];
  for (let row = first; row < last; row++) {
    const step = row === 0 ? null : row <= done.length ? done[row - 1]! : undone[row - done.length - 1]!;
    const state = row === done.length ? "current" : row < done.length ? "done" : "undone";
    const label = step ? step.label : "この作業より前の履歴はありません";
    const detail = step ? `${clock.format(step.at)} · ${place(step.reveal)}` : "開いたときの状態";
    shown.push(
      <li key={row} data-step={row} class={`history-row ${state}`} style={{ top: `${row * ROW_HEIGHT}px` }}>
        <button class="history-step" aria-current={state === "current" ? "step" : undefined} title={`${label}\n${detail}`}
          onClick={() => studio.travelTo(row)}>
          <span class="history-label">{label}</span>
          <span class="history-detail dim">{detail}</span>
        </button>
      </li>,
    );
  }
  return (
    <div class="history-scroll" ref={scroller} onScroll={(event) => (scrollTop.value = event.currentTarget.scrollTop)}>
      <ul class="history-rows" aria-label="作業の履歴" style={{ height: `${rows * ROW_HEIGHT}px` }}>{shown}</ul>
    </div>
  );
}
