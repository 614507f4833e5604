// The heap that 500 canvas drag gestures hold in the studio's history, as a multiple of the documents'
// size (UTF-8 bytes of their JSON), on the sample's wheel scene with the canvas's own edit gestures and a
// headless engine fed every change, as the preview feeds it.
// Run: node bench/run.mjs bench/studio/drag/dragHistory.bench.ts

import { readFileSync } from "node:fs";
import { join } from "node:path";
import type { ProjectDoc, SceneDoc } from "../../../engine/content/types";
import { measuringText, pictures } from "../../../engine/runtime/engineFixtures";
import { Engine } from "../../../engine/runtime/Engine";
import { EditGestures } from "../../../studio/canvas/edit/EditGestures";
import { StudioStore } from "../../../studio/store/StudioStore";

/** Gestures measured: the depth the history keeps for small steps. */
const GESTURES = 500;

const SAMPLE = join(process.cwd(), "sample");
const WHEEL = 1;
const MOVES_PER_GESTURE = 12;
const VIEWPORT = { w: 1280, h: 720 };

const gc = (globalThis as { gc?: () => void }).gc;
const read = (path: string): unknown => JSON.parse(readFileSync(join(SAMPLE, path), "utf8"));

function heapUsed(): number {
  gc?.();
  gc?.();
  return process.memoryUsage().heapUsed;
}

const project = read("project.json") as ProjectDoc;
const scenes = project.scenes.map((path) => read(path) as SceneDoc);
const studio = new StudioStore();
let engine: Engine | null = null;
studio.init(project, scenes, () => engine?.applyData(studio.project, studio.scene!));
studio.selectScene(WHEEL);
engine = new Engine(studio.project, studio.scene!, pictures({}), measuringText());
engine.playing = false;
const gestures = new EditGestures(studio);
const context = { engine, store: studio, viewport: VIEWPORT, snapStep: 0 };
const window = studio.windowById("wheel_ruler")!;
const rect = engine.windowFit(window, VIEWPORT).rect;
const press = { x: rect.x + rect.w / 2, y: rect.y + rect.h / 2, alt: false, shift: true };

function gesture(index: number): void {
  studio.setSelection({ kind: "window", windowId: "wheel_ruler" });
  gestures.press(context, press);
  // Back and forth, so that the window stays under the press point and every gesture moves it.
  const direction = index % 2 === 0 ? 1 : -1;
  for (let move = 1; move <= MOVES_PER_GESTURE; move++) gestures.move(press.x + direction * move, press.y + direction * move);
  gestures.end();
}

if (!gc) console.log("memory: run with --expose-gc (bench/run.mjs does)");
const documentBytes = Buffer.byteLength(JSON.stringify(studio.project) + JSON.stringify(studio.scenes));
const before = heapUsed();
for (let index = 0; index < GESTURES; index++) gesture(index);
const held = heapUsed() - before;
console.log(`canvas drags on the sample (${(documentBytes / 1000).toFixed(0)} kB of JSON), ${studio.undoDepth} steps in the history`);
console.log(`  heap held by ${GESTURES} drag gestures   ${(held / documentBytes).toFixed(1)}× the documents   (goal ≤ 85×)`);
