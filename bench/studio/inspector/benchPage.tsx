// The inspector benchmark's page: the sample in a real StudioStore with the inspector rendered over it,
// and a preview engine drawing the active scene as the studio's stage does.
import { render } from "preact";
import { detectAssetSource, resolveAssetUrl } from "../../../engine/content/assetSource";
import { loadProject } from "../../../engine/content/loadProject";
import { inLoadingSet, loadManifest } from "../../../engine/content/manifest";
import { Engine } from "../../../engine/runtime/Engine";
import { SpriteBatcher } from "../../../engine/runtime/SpriteBatcher";
import { TextRasterizer } from "../../../engine/runtime/TextRasterizer";
import { TextureCache } from "../../../engine/runtime/TextureCache";
import { Inspector } from "../../../studio/inspector/Inspector";
import type { Selection } from "../../../studio/store/Selection";
import { StudioStore } from "../../../studio/store/StudioStore";

const SURFACE = { w: 1280, h: 720 };
const ROUNDS = 7;
const ITERATIONS = 60;

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;

interface FieldChange {
  name: string;
  change(store: StudioStore, round: number): void;
}

async function run() {
  await detectAssetSource();
  const store = new StudioStore();
  const { project, scenes } = await loadProject(resolveAssetUrl);
  store.init(project, scenes, () => {});
  const pane = document.createElement("div");
  pane.style.cssText = "position: fixed; right: 0; top: 0; width: 340px; height: 100vh; overflow: auto;";
  document.body.append(pane);

  const canvas = document.createElement("canvas");
  document.body.append(canvas);
  const batcher = new SpriteBatcher(canvas);
  batcher.resize(SURFACE.w, SURFACE.h);
  const textures = new TextureCache(batcher.gl);
  const manifest = await loadManifest();
  // The busiest scene of the sample: most windows, layers and effects.
  store.selectScene(1);
  const scene = store.scene!;
  await textures.load(manifest.filter((record) => inLoadingSet(record, scene.assetScenes)));
  const engine = new Engine(store.project, scene, textures, new TextRasterizer(batcher.gl, 1));
  const { gl } = batcher;
  const pixel = new Uint8Array(4);
  // "submitted": the main thread's share of a frame, the GPU drawing meanwhile; "drawn": until a pixel
  // of the finished frame can be read back.
  const waits: { name: string; wait(): void }[] = [
    { name: "submitted", wait: () => {} },
    { name: "drawn", wait: () => gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel) },
  ];

  // Plain renders and field changes alternate within each round, so both see the same machine state.
  const changes: FieldChange[] = [
    { name: "action label (scope all, naming its scene as the inspector does)", change: (s, n) => s.edit("アクション名", () => (s.scene!.actions[0]!.label = `立ち上げ ${n}`), "all", { within: [s.scene!] }) },
    { name: "project title (scope project)", change: (s, n) => s.edit("作品名", () => (s.project.meta.title = `ろくろ工房 ${n}`), "project") },
  ];
  let n = 0;
  const timed = waits.map(({ name, wait }) => {
    // Every frame is drawn in full: an unchanged frame would otherwise be skipped by the batcher, and a
    // floor that draws nothing is no floor for a change that draws the whole scene.
    const frame = () => {
      batcher.invalidate();
      engine.render(batcher, SURFACE);
      wait();
    };
    for (let i = 0; i < 30; i++) frame();
    const renderMs: number[] = [];
    const changeMs = changes.map(() => [] as number[]);
    for (let round = 0; round < ROUNDS; round++) {
      let start = performance.now();
      for (let i = 0; i < ITERATIONS; i++) frame();
      renderMs.push((performance.now() - start) / ITERATIONS);
      changes.forEach((change, index) => {
        start = performance.now();
        for (let i = 0; i < ITERATIONS; i++) {
          change.change(store, n++);
          engine.applyData(store.project, store.scene!);
          frame();
        }
        changeMs[index]!.push((performance.now() - start) / ITERATIONS);
      });
      while (store.undoDepth > 0) store.undo();
    }
    const render = median(renderMs);
    return { name, renderMs: render, changes: changes.map((change, index) => ({ name: change.name, ms: median(changeMs[index]!), ratio: median(changeMs[index]!) / render })) };
  });

  // Opening a form: the selection changes and the pane renders it, through layout.
  const forms: Selection[] = [
    { kind: "project" },
    ...scene.actions.map((action) => ({ kind: "action", id: action.id }) as Selection),
    ...scene.reactions.map((reaction) => ({ kind: "reaction", id: reaction.id }) as Selection),
    ...scene.dialogues.map((dialogue) => ({ kind: "dialogue", id: dialogue.id }) as Selection),
  ];
  const openMs = new Map<string, number[]>();
  for (let round = 0; round < ROUNDS; round++) {
    for (const selection of forms) {
      render(null, pane);
      store.setSelection(null);
      const start = performance.now();
      store.setSelection(selection);
      render(<Inspector studio={store} />, pane);
      void pane.offsetHeight;
      const key = JSON.stringify(selection);
      openMs.set(key, [...(openMs.get(key) ?? []), performance.now() - start]);
    }
  }
  const opened = [...openMs].map(([form, times]) => ({ form, ms: median(times) }));
  opened.sort((a, b) => b.ms - a.ms);
  return { quads: batcher.stats.quads, timed, slowestForms: opened.slice(0, 3) };
}

const state: { done: boolean; result?: unknown; error?: string } = { done: false };
(window as unknown as { inspectorBench: typeof state }).inspectorBench = state;
run().then(
  (result) => Object.assign(state, { done: true, result }),
  (error: unknown) => Object.assign(state, { done: true, error: error instanceof Error ? error.stack : String(error) }),
);
