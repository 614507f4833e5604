// Studio document store benchmark, on a generated project of about 1 MB of JSON with Japanese texts.
// Prints the cost of one `edit` (its snapshot) and of one `undo`, each as a ratio to JSON.stringify plus
// JSON.parse of the same documents measured in the same run, and the memory (heap and array buffers)
// held by 80 undo steps as a
// multiple of the documents' size (UTF-8 bytes of their JSON), for inspector-like edits that touch one
// scene each and for edits that touch every scene (a rename used everywhere).
// Run: node bench/run.mjs bench/studio/store.bench.ts

import type { Layer, ProjectDoc, SceneDoc, WindowDoc } from "../../engine/content/types";
import { UNDO_LIMIT } from "../../studio/store/History";
import { StudioStore } from "../../studio/store/StudioStore";

const SCENES = 24;
const WINDOWS = 5;
const LAYERS = 24;
const ACTIONS = 30;
const DIALOGUES = 12;
const ROUNDS = 40;

const gc = (globalThis as { gc?: () => void }).gc;

function generatedLayer(scene: number, window: number, layer: number): Layer {
  return {
    name: `レイヤー${layer}`,
    part: "body",
    variants: [`s${scene}/w${window}_l${layer}_a`, `s${scene}/w${window}_l${layer}_b`, { id: `s${scene}/w${window}_l${layer}_c`, x: 4, y: -2 }],
    boundTo: `state${layer % 8}`,
    x: layer * 13,
    y: window * 41 + layer,
    visibleWhen: { op: "and", of: [{ op: "flag", id: `flag${layer % 5}`, value: true }, { op: "gauge", id: "g1", cmp: ">=", value: layer }] },
  };
}

function generatedWindow(scene: number, window: number): WindowDoc {
  return {
    id: `win${window}`,
    title: `ウィンドウ${window}`,
    rect: { x: 0.1 * window, y: 0.05, w: 0.3, h: 0.5 },
    canvas: { w: 800, h: 1200 },
    layers: Array.from({ length: LAYERS }, (_, layer) => generatedLayer(scene, window, layer)),
    hotspots: [{ id: `hs${window}`, label: "当たり判定", shape: { type: "rect", x: 10, y: 20, w: 300, h: 200 }, bindings: [{ input: "tap", action: "act0" }] }],
  };
}

function generatedScene(scene: number): SceneDoc {
  return {
    id: `scene${scene}`,
    title: `シーン${scene}`,
    enabledGauges: ["g0", "g1"],
    assetScenes: [`s${scene}`],
    windows: Array.from({ length: WINDOWS }, (_, window) => generatedWindow(scene, window)),
    actions: Array.from({ length: ACTIONS }, (_, action) => ({
      id: `act${action}`,
      label: `アクション${action}`,
      requires: { op: "state", id: `state${action % 8}`, cmp: ">=", value: 1 },
      effects: [
        { type: "gauge", id: "g0", add: 2.5, scaleByDifficulty: true },
        { type: "setFlag", id: `flag${action % 5}`, value: true },
      ],
    })),
    reactions: [{ id: "react0", label: "反応", serifu: { pick: ["おっ", "いいね"], ms: 1600 } }],
    dialogues: Array.from({ length: DIALOGUES }, (_, dialogue) => ({
      id: `talk${dialogue}`,
      label: `会話${dialogue}`,
      lines: [
        { speaker: "親方", text: "よく来たな。まずは土に触ってみろ。" },
        { speaker: "弟子", text: "はい、やってみます！" },
      ],
    })),
  };
}

function generatedProject(): ProjectDoc {
  return {
    formatVersion: "0.1",
    meta: { title: "ベンチマーク", virtualWidth: 1920, virtualHeight: 1080 },
    scenes: Array.from({ length: SCENES }, (_, scene) => `scenes/scene${scene}.json`),
    defaultDifficulty: "normal",
    difficulties: [{ id: "normal", label: "ふつう", gainScale: { g0: 1, g1: 1 } }],
    gauges: [0, 1].map((gauge) => ({ id: `g${gauge}`, label: `ゲージ${gauge}`, min: 0, max: 100, initial: 50 })),
    states: Array.from({ length: 8 }, (_, state) => ({ id: `state${state}`, label: `ステート${state}`, initial: 0, stages: [{ label: "通常" }, { label: "段階1" }] })),
    flags: Array.from({ length: 5 }, (_, flag) => ({ id: `flag${flag}`, label: `フラグ${flag}` })),
  };
}

function loadedStore(): StudioStore {
  const store = new StudioStore();
  store.init(generatedProject(), Array.from({ length: SCENES }, (_, scene) => generatedScene(scene)), () => {});
  return store;
}

function median(samples: number[]): number {
  const sorted = [...samples].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function timed(run: () => void): number {
  const start = performance.now();
  run();
  return performance.now() - start;
}

/** An inspector keystroke: one field of one scene. */
function editOneScene(store: StudioStore, round: number): void {
  store.edit("レイヤーの位置", () => {
    store.scenes[round % SCENES].windows[0].layers[0].x = round;
  });
}

/** A change reaching every scene, as a rename of a gauge used everywhere. */
function editEveryScene(store: StudioStore, round: number): void {
  store.edit("IDを変える", () => {
    for (const scene of store.scenes) scene.enabledGauges[1] = `g1_${round}`;
  });
}

/** The JavaScript heap and the array buffers outside it, where byte snapshots keep their contents. */
function heapUsed(): number {
  gc?.();
  gc?.();
  const { heapUsed, arrayBuffers } = process.memoryUsage();
  return heapUsed + arrayBuffers;
}

function heldBySteps(edit: (store: StudioStore, round: number) => void, documentBytes: number): number {
  const store = loadedStore();
  edit(store, 0);
  store.undo();
  store.redo();
  const before = heapUsed();
  for (let round = 0; round < UNDO_LIMIT; round++) edit(store, round);
  const held = heapUsed() - before;
  if (store.undoDepth !== UNDO_LIMIT) throw new Error("undo depth");
  return held / documentBytes;
}

/** Median times of an edit and of its undo, alternating, after a few rounds of warm-up. */
function editAndUndo(store: StudioStore, edit: (store: StudioStore, round: number) => void): { edit: number; undo: number } {
  const edits: number[] = [];
  const undos: number[] = [];
  for (let round = 0; round < ROUNDS + 5; round++) {
    const editTime = timed(() => edit(store, round));
    const undoTime = timed(() => store.undo());
    if (round < 5) continue;
    edits.push(editTime);
    undos.push(undoTime);
  }
  return { edit: median(edits), undo: median(undos) };
}

function main(): void {
  const store = loadedStore();
  const documents = [store.project, ...store.scenes];
  const documentBytes = documents.reduce((sum, document) => sum + new TextEncoder().encode(JSON.stringify(document)).length, 0);
  const baseline: number[] = [];
  for (let round = 0; round < ROUNDS + 5; round++) {
    const time = timed(() => {
      for (const document of documents) JSON.parse(JSON.stringify(document));
    });
    if (round >= 5) baseline.push(time);
  }
  const base = median(baseline);
  const oneScene = editAndUndo(store, editOneScene);
  const everyScene = editAndUndo(store, editEveryScene);

  console.log(`studio store on ${(documentBytes / 1_000_000).toFixed(2)} MB of JSON (${SCENES} scenes)`);
  console.log(`  baseline JSON.stringify + JSON.parse of the documents  ${base.toFixed(2)} ms`);
  console.log(`  edit (snapshot), one scene changed     ${(oneScene.edit / base).toFixed(2)}×   (goal ≤ 1.5×)`);
  console.log(`  undo, one scene changed                ${(oneScene.undo / base).toFixed(2)}×   (goal ≤ 1.5×)`);
  console.log(`  edit (snapshot), every scene changed   ${(everyScene.edit / base).toFixed(2)}×   (goal ≤ 1.5×)`);
  console.log(`  undo, every scene changed              ${(everyScene.undo / base).toFixed(2)}×   (goal ≤ 1.5×)`);
  if (!gc) {
    console.log("  memory: run with --expose-gc (bench/run.mjs does)");
    return;
  }
  console.log(`  heap held by ${UNDO_LIMIT} undo steps, one scene each     ${heldBySteps(editOneScene, documentBytes).toFixed(1)}× the documents   (goal ≤ 85×)`);
  console.log(`  heap held by ${UNDO_LIMIT} undo steps, every scene each   ${heldBySteps(editEveryScene, documentBytes).toFixed(1)}× the documents   (goal ≤ 85×)`);
}

main();
