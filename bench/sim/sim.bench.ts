// Simulation core benchmark: World.update over many decaying gauges with thresholds, and ActionRunner.run
// of a typical action. Each figure is printed as a ratio to a floor measured in the same process: a
// plain loop over a Float64Array doing the same arithmetic, so that the ratios travel between machines.
// Run: node bench/run.mjs bench/sim.bench.ts

import type { ActionDoc, Gauge, ProjectDoc, SceneDoc } from "../../engine/content/types";
import { ActionRunner } from "../../engine/sim/ActionRunner";
import { seededRandom } from "../../engine/sim/random";
import { World } from "../../engine/sim/World";

const GAUGES = 200;
const THRESHOLDS = 10;
const UPDATES = 10_000;
const RUNS = 10_000;
const ROUNDS = 15;
const FRAME_MS = 1000 / 60;
const RATE = -0.5;

const gc = (globalThis as { gc?: () => void }).gc;

function thresholdLevel(index: number): number {
  return 5 + index * (90 / (THRESHOLDS - 1));
}

function generatedProject(): { project: ProjectDoc; scene: SceneDoc } {
  const gauges: Gauge[] = Array.from({ length: GAUGES }, (_, g) => ({
    id: `g${g}`,
    label: `ゲージ${g}`,
    min: 0,
    max: 100,
    initial: 100,
    decay: [
      { whenHand: "none", perSecond: RATE },
      { whenHand: "resting", perSecond: RATE / 2 },
    ],
    thresholds: Array.from({ length: THRESHOLDS }, (_, t) => ({
      at: thresholdLevel(t),
      label: `段${t}`,
      direction: "down" as const,
      once: false,
      effects: [{ type: "setFlag", id: `f${g}_${t}`, value: true }],
    })),
  }));
  const typical: ActionDoc = {
    id: "act_typical",
    label: "ふつうの操作",
    requires: { op: "and", of: [{ op: "state", id: "stage", cmp: ">=", value: 1 }, { op: "gauge", id: "g1", cmp: ">=", value: 0 }] },
    effects: [
      { type: "gauge", id: "g0", add: 0.5, scaleByDifficulty: true },
      { type: "gauge", id: "g1", add: -0.5 },
      { type: "random", chance: 0.3, when: { op: "gauge", id: "g1", cmp: "<", value: 90 }, effects: [{ type: "setState", id: "mood", value: 1 }] },
    ],
  };
  const project: ProjectDoc = {
    formatVersion: "0.1",
    meta: { title: "bench", virtualWidth: 1920, virtualHeight: 1080 },
    scenes: ["scenes/s.json"],
    defaultDifficulty: "normal",
    difficulties: [{ id: "normal", label: "ふつう", gainScale: { g0: 1.2 }, decayScale: { g0: 0.8 } }],
    gauges,
    states: [
      { id: "stage", label: "段階", type: "stage", initial: 1, stages: [{ label: "0" }, { label: "1" }] },
      { id: "mood", label: "表情", type: "number", initial: 0 },
    ],
    flags: [],
  };
  const scene: SceneDoc = {
    id: "s",
    title: "s",
    enabledGauges: gauges.map((gauge) => gauge.id),
    assetScenes: [],
    windows: [],
    actions: [typical],
    reactions: [],
    dialogues: [],
  };
  return { project, scene };
}

/** The floor of one update: decay with the difficulty factor, clamping and the crossing tests of every threshold. */
function floorUpdates(values: Float64Array, levels: Float64Array, updates: number): number {
  let crossings = 0;
  for (let u = 0; u < updates; u++) {
    for (let g = 0; g < values.length; g++) {
      const old = values[g];
      const next = Math.min(Math.max(old + (RATE * 1 * FRAME_MS) / 1000, 0), 100);
      values[g] = next;
      if (old === next) continue;
      for (let t = 0; t < levels.length; t++) {
        const at = levels[t];
        if (old >= at && next < at) crossings++;
        else if (old < at && next >= at) crossings--;
      }
    }
  }
  return crossings;
}

/** The floor of one run: the condition tests, two clamped gauge changes with their crossing tests, one draw. */
function floorRuns(values: Float64Array, levels: Float64Array, runs: number, random: () => number): number {
  let hits = 0;
  for (let r = 0; r < runs; r++) {
    if (!(values[2] >= 1 && values[1] >= 0)) continue;
    for (let e = 0; e < 2; e++) {
      const old = values[e];
      const next = Math.min(Math.max(old + (e === 0 ? 0.5 * 1.2 : -0.5), 0), 100);
      values[e] = next;
      for (let t = 0; t < levels.length; t++) if (old < levels[t] && next >= levels[t]) hits++;
    }
    if (values[1] < 90 && random() < 0.3) values[3] = 1;
  }
  return hits;
}

function timed(work: () => unknown): number {
  const start = performance.now();
  work();
  return performance.now() - start;
}

function bestOf(rounds: number, prepare: () => () => unknown): number {
  let best = Infinity;
  for (let round = 0; round < rounds; round++) best = Math.min(best, timed(prepare()));
  return best;
}

function heapAfterGc(): number {
  gc?.();
  gc?.();
  return process.memoryUsage().heapUsed;
}

const { project, scene } = generatedProject();
const levels = Float64Array.from({ length: THRESHOLDS }, (_, t) => thresholdLevel(t));

const updateMs = bestOf(ROUNDS, () => {
  const world = new World(project, scene);
  return () => {
    for (let u = 0; u < UPDATES; u++) world.update(FRAME_MS);
  };
});
const updateFloorMs = bestOf(ROUNDS, () => {
  const values = new Float64Array(GAUGES).fill(100);
  return () => floorUpdates(values, levels, UPDATES);
});

const runMs = bestOf(ROUNDS, () => {
  const world = new World(project, scene);
  const runner = new ActionRunner(world, scene, seededRandom(1));
  return () => {
    for (let r = 0; r < RUNS; r++) runner.run("act_typical", "w");
  };
});
const runFloorMs = bestOf(ROUNDS, () => {
  const values = Float64Array.of(50, 100, 1, 0);
  const random = seededRandom(1);
  return () => floorRuns(values, levels, RUNS, random);
});

// Heap growth of steady play: warm up (the event log fills, code is optimised), then compare after GC.
const world = new World(project, scene);
for (let u = 0; u < UPDATES; u++) world.update(FRAME_MS);
const heapBefore = heapAfterGc();
for (let u = 0; u < UPDATES; u++) world.update(FRAME_MS);
const heapGrowthPer1000 = (heapAfterGc() - heapBefore) / (UPDATES / 1000);

const perGaugeNs = (ms: number) => (ms * 1e6) / (UPDATES * GAUGES);
const perRunNs = (ms: number) => (ms * 1e6) / RUNS;

console.log(`sim: ${GAUGES} gauges × ${THRESHOLDS} thresholds, ${UPDATES} updates; ${RUNS} runs; best of ${ROUNDS}`);
console.log(
  `World.update per gauge: ${(updateMs / updateFloorMs).toFixed(2)} × floor ` +
    `(${perGaugeNs(updateMs).toFixed(1)} ns vs ${perGaugeNs(updateFloorMs).toFixed(1)} ns)`,
);
console.log(
  `ActionRunner.run: ${(runMs / runFloorMs).toFixed(2)} × floor ` +
    `(${perRunNs(runMs).toFixed(1)} ns vs ${perRunNs(runFloorMs).toFixed(1)} ns)`,
);
console.log(
  gc
    ? `heap growth per 1,000 updates: ${Math.round(heapGrowthPer1000)} bytes`
    : "heap growth per 1,000 updates: not measured (start node with --expose-gc)",
);
