// Page entry of the rendering benchmark: draws each configuration with our Engine and with PixiJS in
// turn, frame by frame, and leaves the figures on `window.renderBench` for the runner.
import { EngineRenderer } from "./engineRenderer";
import { PixiRenderer } from "./pixiRenderer.mjs";
import { pictureCanvas, spritePlacements, SURFACE } from "./spriteScene";

const QUADS = [1_000, 10_000, 50_000];
const PICTURES = [1, 8, 32];
const MOTIONS = ["static", "moving"];
// Long enough for the collector to clear the previous scene away: in WebKit the first run after a rebuild was slower for it.
const WARM_UP_FRAMES = 40;
const TIMED_FRAMES = 60;
const TEXT_LAYERS = 50;

function surface() {
  const canvas = document.createElement("canvas");
  canvas.width = SURFACE.w;
  canvas.height = SURFACE.h;
  canvas.style.width = "40vw";
  document.body.append(canvas);
  return canvas;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 === 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

const mean = (values) => values.reduce((sum, value) => sum + value, 0) / values.length;

/**
 * The median resists pauses of the page; the mean stays true under a coarse timer (WebKit steps by
 * whole milliseconds), where the median of short frames only says 0 or 1.
 */
const summary = (times) => ({ median: median(times), mean: mean(times) });

function webglRenderer(gl) {
  const info = gl.getExtension("WEBGL_debug_renderer_info");
  return String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
}

/** The smallest step `performance.now` takes here; browsers coarsen it differently. */
function timerStep() {
  let step = Infinity;
  for (let i = 0; i < 50; i++) {
    const start = performance.now();
    let next = performance.now();
    while (next === start) next = performance.now();
    step = Math.min(step, next - start);
  }
  return step;
}

const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));

/**
 * The renderers take turns frame by frame, so that whatever slows the page down at one moment slows
 * both. Only `render` is timed; moving the sprites and waiting for the GPU are not.
 */
function measure(renderers, placements, motion) {
  const times = renderers.map(() => []);
  for (let frame = 0; frame < WARM_UP_FRAMES + TIMED_FRAMES; frame++) {
    renderers.forEach((renderer, i) => {
      if (motion === "moving") renderer.moveSprites(placements, frame & 1);
      const started = performance.now();
      renderer.render();
      const elapsed = performance.now() - started;
      renderer.finish();
      if (frame >= WARM_UP_FRAMES) times[i].push(elapsed);
    });
  }
  return times.map(summary);
}

/** Texts rasterized by three frames in a row: the first, one with no text changed, one with one text changed. */
function textWork(ours) {
  ours.setTexts(Array.from({ length: TEXT_LAYERS }, (_, i) => `テキスト ${i}`));
  const counts = [];
  const frame = () => {
    const before = ours.text.rasterizeCount;
    ours.render();
    counts.push(ours.text.rasterizeCount - before);
  };
  frame();
  frame();
  ours.setText(0, "変わったテキスト");
  frame();
  return { layers: TEXT_LAYERS, first: counts[0], unchanged: counts[1], oneChanged: counts[2] };
}

async function run() {
  const pictures = Array.from({ length: Math.max(...PICTURES) }, (_, i) => pictureCanvas(i));
  const ours = new EngineRenderer(surface(), pictures);
  const pixi = await PixiRenderer.create(surface(), pictures);
  const rows = [];
  for (const quads of QUADS) {
    for (const pictureCount of PICTURES) {
      const placements = spritePlacements(quads, pictureCount);
      ours.setSprites(placements);
      pixi.setSprites(placements);
      for (const motion of MOTIONS) {
        await nextTask();
        const [ourMs, pixiMs] = measure([ours, pixi], placements, motion);
        rows.push({ quads, textures: pictureCount, motion, ourMs, pixiMs, ...ours.figures(), pixiDrawCalls: pixi.countDrawCalls() });
      }
    }
  }
  pixi.setSprites([]);
  return {
    userAgent: navigator.userAgent,
    webgl: webglRenderer(ours.batcher.gl),
    timerStepMs: timerStep(),
    textureUnits: { ours: ours.batcher.maxUnits, pixi: pixi.textureUnits },
    rows,
    texts: textWork(ours),
  };
}

window.renderBench = { done: false };
run().then(
  (result) => (window.renderBench = { done: true, result }),
  (error) => (window.renderBench = { done: true, error: String(error?.stack ?? error) }),
);
