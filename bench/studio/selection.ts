// Selection benchmark in Chromium, on the real studio page: how long a selection change takes to update
// the tree and the inspector (script, style and layout, until the selected row is drawn as selected), and
// how long the tree takes to show the window section when its tab is chosen, on the sample and on a
// project ten times the sample. Each figure is the median of ROUNDS; the ratios are against one 60 Hz
// frame and between the two sizes, measured side by side in one run.
// Run: bash bench/studio/run.sh
import { rm } from "node:fs/promises";
import { readFile } from "node:fs/promises";
import { join, resolve } from "node:path";
import type { Page } from "playwright-core";
import { launchChromium } from "../../tests/browser/harness";
import { openStudio, studioFolder, studioServer } from "../../tests/browser/studioPage";

const ROUNDS = 60;
const FRAME_MS = 1000 / 60;
const root = resolve(process.argv[2] ?? ".");

type Json = Record<string, unknown> & { id: string };

/** Each window copied `times` over under fresh ids, so that the active scene holds `times` as many windows, parts and dialogues. */
function multiplied(list: Json[], times: number, idKey = "id"): Json[] {
  return Array.from({ length: times }, (_, copy) => list.map((item) => (copy === 0 ? item : { ...structuredClone(item), [idKey]: `${item[idKey]}_x${copy}` }))).flat();
}

/** The sample, ten times over: every scene copied ten times, and the start scene's windows and dialogues ten times. */
async function tenfoldFiles(): Promise<Record<string, unknown>> {
  const project = JSON.parse(await readFile(join(root, "sample", "project.json"), "utf8")) as { scenes: string[]; startScene: string };
  const files: Record<string, unknown> = {};
  const paths: string[] = [];
  for (const path of project.scenes) {
    const scene = JSON.parse(await readFile(join(root, "sample", path), "utf8")) as Json & { windows: Json[]; dialogues: Json[] };
    for (let copy = 0; copy < 10; copy++) {
      const id = copy === 0 ? scene.id : `${scene.id}_x${copy}`;
      const copied = { ...structuredClone(scene), id };
      if (copy === 0 && scene.id === project.startScene) {
        copied.windows = multiplied(scene.windows, 10);
        copied.dialogues = multiplied(scene.dialogues, 10);
      }
      const scenePath = `scenes/${id}.json`;
      paths.push(scenePath);
      files[scenePath] = copied;
    }
  }
  files["project.json"] = { ...project, scenes: paths };
  return files;
}

async function measure(page: Page): Promise<{ select: number; tab: number }> {
  return page.evaluate(async ([rounds]) => {
    type Studio = { setSelection(selection: unknown): void; scene: { windows: { id: string; layers: unknown[] }[] } };
    const studio = ((window as unknown as { pokira: { studio: Studio } }).pokira).studio;
    const flush = async (done: () => boolean) => {
      for (let turn = 0; turn < 100 && !done(); turn++) await new Promise<void>((next) => queueMicrotask(next));
      void document.body.offsetHeight;
    };
    const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;
    const tabButton = (label: string) => [...document.querySelectorAll<HTMLButtonElement>(".tree-tabs button")].find((button) => button.textContent === label)!;
    const tabs: number[] = [];
    for (let round = 0; round < 10; round++) {
      tabButton("基本").click();
      await flush(() => document.querySelector('.tree-section[data-section="win"]') === null);
      const started = performance.now();
      tabButton("画面").click();
      await flush(() => document.querySelector('.tree-section[data-section="win"]') !== null);
      tabs.push(performance.now() - started);
    }
    const targets = studio.scene.windows.flatMap((window) => window.layers.map((_, index) => ({ kind: "layer", windowId: window.id, index })));
    const selections: number[] = [];
    for (let round = 0; round < rounds; round++) {
      const target = targets[(round * 7) % targets.length]!;
      const key = `lyr:${target.windowId}:${target.index}`;
      const started = performance.now();
      studio.setSelection(target);
      await flush(() => document.querySelector(`.tree-row.selected[data-key="${key}"]`) !== null);
      selections.push(performance.now() - started);
      await new Promise((next) => requestAnimationFrame(next));
    }
    return { select: median(selections), tab: median(tabs) };
  }, [ROUNDS] as const);
}

const browser = await launchChromium();
const results: Record<string, { select: number; tab: number }> = {};
try {
  for (const [name, files] of [["1×", {}], ["10×", await tenfoldFiles()]] as const) {
    const folder = await studioFolder(join(root, "sample"));
    const server = await studioServer(folder);
    try {
      if (Object.keys(files).length > 0) {
        const { writeFile, mkdir } = await import("node:fs/promises");
        await rm(join(folder, "scenes"), { recursive: true, force: true });
        await mkdir(join(folder, "scenes"));
        for (const [path, contents] of Object.entries(files)) await writeFile(join(folder, path), JSON.stringify(contents));
      }
      const page = await openStudio(browser, server, { "pokira.tree.group": "screen" }, { width: 1600, height: 980 });
      await page.waitForFunction(() => (window as unknown as { pokira: { engine: unknown } }).pokira.engine !== null, undefined, { timeout: 120_000 });
      results[name] = await measure(page);
      await page.context().close();
    } finally {
      await server.close();
      await rm(folder, { recursive: true, force: true });
    }
  }
} finally {
  await browser.close();
}
const one = results["1×"]!;
const ten = results["10×"]!;
console.log(`selection change, tree and inspector   1×: ${one.select.toFixed(2)} ms   10×: ${ten.select.toFixed(2)} ms`);
console.log(`  10× against one 60 Hz frame          ${(ten.select / FRAME_MS).toFixed(2)} frames (target at most 1)`);
console.log(`  growth 1× → 10×                      ${(ten.select / one.select).toFixed(2)}×`);
console.log(`window section shown on its tab        1×: ${one.tab.toFixed(2)} ms   10×: ${ten.tab.toFixed(2)} ms   (${(ten.tab / FRAME_MS).toFixed(2)} frames at 10×, growth ${(ten.tab / one.tab).toFixed(2)}×)`);
