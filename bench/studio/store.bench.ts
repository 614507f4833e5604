// Studio document store benchmark, on generated projects of about 1×, 10× and 100× the sample (0.05, 0.5
// and 5 MB of JSON with Japanese texts). Prints the cost of one `edit` (its snapshot and change detection)
// and of one `undo`, each against a floor of JSON.stringify plus JSON.parse of every document measured in
// the same run, and the memory (heap and array buffers) held by 500 undo steps as a multiple of the
// documents' size (UTF-8 bytes of their JSON), for inspector edits that name their scene, for the same
// change through an operation that names no document, and for edits that touch every scene.
// Run: node bench/run.mjs bench/studio/store.bench.ts

import type { Layer, ProjectDoc, SceneDoc, WindowDoc } from "../../engine/content/types";
import { HISTORY_BYTES } from "../../studio/store/History";
import { StudioStore } from "../../studio/store/StudioStore";

/** Scene counts for about 1×, 10× and 100× the sample's 54 KB of documents. */
const SIZES = [
  { name: "1×", scenes: 1 },
  { name: "10×", scenes: 12 },
  { name: "100×", scenes: 120 },
];
/** The history depth the store must keep within its byte budget. */
const DEPTH = 500;
let SCENES = 24;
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

/** An inspector keystroke: one field of one scene, naming the scene as the inspector does. */
function editOneScene(store: StudioStore, round: number): void {
  const scene = store.scenes[round % SCENES];
  store.edit("レイヤーの位置", () => {
    scene.windows[0].layers[0].x = round;
  }, "all", { within: [scene] });
}

/** The same change through an operation that names no document: every document is serialised again. */
function editUnnamed(store: StudioStore, round: number): void {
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

function heldBySteps(edit: (store: StudioStore, round: number) => void, documentBytes: number): { times: number; depth: number; mb: number } {
  const store = loadedStore();
  edit(store, 0);
  store.undo();
  store.redo();
  const before = heapUsed();
  for (let round = 0; round < DEPTH; round++) edit(store, round);
  const held = heapUsed() - before;
  return { times: held / documentBytes, depth: store.undoDepth, mb: held / 1_048_576 };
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

function measureSize(name: string): { base: number; oneScene: { edit: number; undo: number } } {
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
  const unnamed = editAndUndo(store, editUnnamed);
  const everyScene = editAndUndo(store, editEveryScene);

  console.log(`${name}: studio store on ${(documentBytes / 1_000_000).toFixed(2)} MB of JSON (${SCENES} scenes)`);
  console.log(`  floor: JSON.stringify + JSON.parse of every document     ${base.toFixed(3)} ms`);
  console.log(`  edit naming its scene (an inspector field)   ${oneScene.edit.toFixed(3)} ms = ${(oneScene.edit / base).toFixed(2)}× the floor`);
  console.log(`  undo of it                                    ${oneScene.undo.toFixed(3)} ms = ${(oneScene.undo / base).toFixed(2)}×`);
  console.log(`  edit of one scene naming no document          ${unnamed.edit.toFixed(3)} ms = ${(unnamed.edit / base).toFixed(2)}×   (goal ≤ 1.5×)`);
  console.log(`  undo of it                                    ${unnamed.undo.toFixed(3)} ms = ${(unnamed.undo / base).toFixed(2)}×   (goal ≤ 1.5×)`);
  console.log(`  edit of every scene                           ${everyScene.edit.toFixed(3)} ms = ${(everyScene.edit / base).toFixed(2)}×   (goal ≤ 1.5×)`);
  console.log(`  undo of it                                    ${everyScene.undo.toFixed(3)} ms = ${(everyScene.undo / base).toFixed(2)}×   (goal ≤ 1.5×)`);
  if (!gc) {
    console.log("  memory: run with --expose-gc (bench/run.mjs does)");
  } else {
    const budget = (HISTORY_BYTES / 1_048_576).toFixed(0);
    for (const [what, edit] of [["one scene each (inspector)", editOneScene], ["every scene each", editEveryScene]] as const) {
      const held = heldBySteps(edit, documentBytes);
      console.log(`  ${DEPTH} steps, ${what}: depth kept ${held.depth}, heap held ${held.mb.toFixed(1)} MB = ${held.times.toFixed(1)}× the documents (budget ${budget} MB of texts)`);
    }
  }
  return { base, oneScene };
}

function main(): void {
  const results = SIZES.map((size) => {
    SCENES = size.scenes;
    return measureSize(size.name);
  });
  const growth = (first: number, last: number) => Math.log(last / first) / Math.log(100);
  const [one, , hundred] = results;
  console.log(`growth exponent 1× → 100×: inspector edit ${growth(one!.oneScene.edit, hundred!.oneScene.edit).toFixed(2)}, its undo ${growth(one!.oneScene.undo, hundred!.oneScene.undo).toFixed(2)} (floor ${growth(one!.base, hundred!.base).toFixed(2)})`);
}

main();
