// The drag benchmark's page: the sample in a StudioStore, its preview at 1280 × 720, and a window of the
// wheel scene dragged through the canvas's own edit gestures, against plain renders of the same scene.
// Publishes `window.dragBench`.
import { detectAssetSource, resolveAssetUrl } from "../../../engine/content/assetSource";
import { loadProject } from "../../../engine/content/loadProject";
import type { Engine } from "../../../engine/runtime/Engine";
import { EditGestures } from "../../../studio/canvas/edit/EditGestures";
import { Preview } from "../../../studio/canvas/Preview";
import { StudioStore } from "../../../studio/store/StudioStore";

const FRAMES = 240;
const ROUNDS = 7;
const WHEEL = 1;

interface DragBenchResult {
  renderMs: number;
  dragMs: number;
  ratio: number;
}

const state: { done: boolean; error?: string; result?: DragBenchResult } = { done: false };
(window as unknown as { dragBench: typeof state }).dragBench = state;

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;

async function run(): Promise<DragBenchResult> {
  await detectAssetSource();
  const loaded = await loadProject(resolveAssetUrl);
  const studio = new StudioStore();
  studio.init(loaded.project, loaded.scenes, () => {});
  const preview = new Preview(studio);
  document.body.append(preview.canvas);
  const engine: Engine = await preview.start();
  preview.fitInto({ w: 1280, h: 720 });
  studio.selectScene(WHEEL);
  while (preview.switching || engine.scene !== studio.scene) await new Promise((done) => setTimeout(done, 20));
  // The benchmark drives the frames itself.
  preview.dispose();

  const { renderer, surface } = preview;
  const gl = renderer.gl;
  const pixel = new Uint8Array(4);
  // Reading a pixel back waits for the drawing, so both sides count the GPU's part of the frame.
  const finish = () => gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
  const gestures = new EditGestures(studio);
  const context = { engine, store: studio, viewport: surface, snapStep: 0 };
  const window = studio.windowById("wheel_ruler")!;
  const fit = engine.windowFit(window, surface).rect;
  const press = { x: fit.x + fit.w / 2, y: fit.y + fit.h / 2, alt: false, shift: true };

  const renderOnly = () => {
    const started = performance.now();
    for (let i = 0; i < FRAMES; i++) {
      // The batcher leaves out a frame that is the same as the last; the baseline is a frame really drawn.
      renderer.invalidate();
      engine.render(renderer, surface);
      finish();
    }
    return (performance.now() - started) / FRAMES;
  };
  const dragFrames = () => {
    studio.setSelection({ kind: "window", windowId: "wheel_ruler" });
    gestures.press(context, press);
    const started = performance.now();
    for (let i = 1; i <= FRAMES; i++) {
      gestures.move(press.x + (i % 60) + 1, press.y + (i % 30) + 1);
      engine.render(renderer, surface);
      finish();
    }
    const ms = (performance.now() - started) / FRAMES;
    gestures.end();
    studio.undo();
    return ms;
  };
  renderOnly();
  dragFrames();
  const render: number[] = [];
  const drag: number[] = [];
  for (let round = 0; round < ROUNDS; round++) {
    render.push(renderOnly());
    drag.push(dragFrames());
  }

  const renderMs = median(render);
  const dragMs = median(drag);
  return {
    renderMs,
    dragMs,
    ratio: dragMs / renderMs,
  };
}

run().then(
  (result) => {
    state.result = result;
    state.done = true;
  },
  (error: unknown) => {
    state.error = error instanceof Error ? `${error.message}\n${error.stack}` : String(error);
    state.done = true;
  },
);
