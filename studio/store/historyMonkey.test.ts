// Thousands of seeded random editor actions (typing into fields, arrow-key nudge bursts, canvas drags,
// scene switches, undo, redo and pauses of every length) against what undo and redo promise: an undo
// always takes back the newest change (also a nudge whose burst is still open), undo then redo gives
// back exactly what was there, nothing but a new change empties the redo stack, and undoing everything
// returns to the loaded documents.
import { afterEach, describe, expect, it, vi } from "vitest";

import { NUDGE_BURST_END_MS, NudgeBurst } from "../canvas/edit/NudgeBurst";
import { workshopStore } from "../fixtures/workshop";
import type { StudioStore } from "./StudioStore";

const ACTIONS = 18_000;

/** A small deterministic generator, so that a failure names a sequence that can be replayed. */
function random(seed: number): (below: number) => number {
  let state = seed >>> 0;
  return (below) => {
    state = (state * 1664525 + 1013904223) >>> 0;
    return state % below;
  };
}

const text = (store: StudioStore) => JSON.stringify([store.project, store.scenes]);

describe("undo and redo under random editor use", () => {
  afterEach(() => vi.useRealTimers());

  it("keep their promises over a seeded run of actions", { timeout: 60_000 }, () => {
    const seed = 28;
    vi.useFakeTimers();
    const { store } = workshopStore();
    const loaded = text(store);
    const burst = new NudgeBurst(store);
    const next = random(seed);
    const layerOf = () => store.scenes[0]!.windows[0]!.layers[0]!;
    let burstStart: number | null = null;
    let redoKept = 0;
    let log: string[] = [];

    for (let action = 0; action < ACTIONS; action++) {
      const pick = next(12);
      const before = text(store);
      const redoBefore = store.redoDepth;
      let changes = false;
      if (pick <= 2) {
        const record = store.project.gauges[next(2)]!;
        store.edit("ラベル", () => (record.label += String.fromCharCode(0x3041 + next(80))), "project", { typing: { record, key: "label" } });
        // Typed during a burst, the change is a step of its own and the burst goes on from here.
        if (burstStart !== null) burstStart = layerOf().x;
        log.push("type");
        changes = true;
      } else if (pick === 3) {
        store.endTyping();
        log.push("leave");
      } else if (pick <= 5) {
        burstStart ??= layerOf().x;
        burst.nudge(() => (layerOf().x += 1));
        log.push("nudge");
        changes = true;
      } else if (pick === 6) {
        store.beginTransaction("ドラッグ");
        for (let move = 0; move < 3; move++) {
          layerOf().y += 2;
          store.touch();
        }
        store.endTransaction();
        log.push("drag");
        changes = true;
      } else if (pick === 7) {
        store.selectScene(next(2));
        log.push("scene");
      } else if (pick <= 9) {
        const nudging = store.inTransaction && burstStart !== null && layerOf().x !== burstStart;
        const expectedX = burstStart;
        const hadSteps = store.undoDepth > 0 || nudging;
        store.undo();
        log.push("undo");
        if (nudging) expect(layerOf().x, log.slice(-8).join(" ")).toBe(expectedX);
        if (hadSteps) {
          const undone = text(store);
          expect(undone === before, log.slice(-8).join(" ")).toBe(false);
          store.redo();
          expect(text(store), log.slice(-8).join(" ")).toBe(before);
          store.undo();
          expect(text(store)).toBe(undone);
        }
        burstStart = null;
      } else if (pick === 10) {
        store.redo();
        log.push("redo");
        burstStart = null;
      } else {
        // A burst that moved something becomes its step when it ends, a new change like any other.
        changes = store.inTransaction && burstStart !== null && layerOf().x !== burstStart;
        vi.advanceTimersByTime([50, NUDGE_BURST_END_MS + 1, 1001][next(3)]!);
        log.push("wait");
      }
      if (!changes && pick !== 8 && pick !== 9 && pick !== 10) expect(store.redoDepth, `redo stack emptied by: ${log.slice(-8).join(" ")}`).toBe(redoBefore);
      if (!store.inTransaction) burstStart = null;
      redoKept = Math.max(redoKept, store.redoDepth);
      if (log.length > 64) log = log.slice(-16);
    }
    burst.close();
    while (store.undoDepth > 0) store.undo();
    expect(text(store)).toBe(loaded);
    expect(redoKept).toBeGreaterThan(0);
  });
});
