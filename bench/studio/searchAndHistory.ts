// The search and history panes in Chromium, on the real studio page at 1× and 10× the sample (see
// scaledProject.ts). Search: one typed character in the search field until the hits are drawn (script,
// the views' microtasks and the layout forced at the end), against a floor that scans every document's
// saved text for the same word, case-folded, in the same page. History: opening the history pane on
// 500 steps until its rows are laid out, against a floor that lays out the rows it draws (those in
// view), with the same texts, as plain markup. Medians of ROUNDS, measured side by side in one run.
// Run: bash bench/studio/run.sh
import { mkdir, rm, writeFile } from "node:fs/promises";
import { join, resolve } from "node:path";
import type { Page } from "playwright-core";
import { launchChromium } from "../../tests/browser/harness";
import { openStudio, studioFolder, studioServer } from "../../tests/browser/studioPage";
import { scaledProjectFiles } from "./scaledProject";

const ROUNDS = 15;
const STEPS = 500;
const SIZES = (process.env.SIZES ?? "1,10").split(",").map(Number);
const root = resolve(process.argv[2] ?? ".");

interface Figures {
  search: number;
  searchFloor: number;
  history: number;
  historyFloor: number;
  hits: number;
  drawn: number;
}

async function measure(page: Page): Promise<Figures> {
  return page.evaluate(async ([rounds, steps]) => {
    type Studio = {
      project: { gauges: { label: string }[] };
      serialize(): { text: string }[];
      edit(label: string, change: () => void): void;
    };
    const { studio, app } = (window as unknown as { pokira: { studio: Studio; app: { openSidePane(tab: string): void; sidePane: { value: string | null } } } }).pokira;
    const turn = () => new Promise<void>((next) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => next();
      channel.port2.postMessage(null);
    });
    const settle = async (started: number, done: () => boolean) => {
      for (let round = 0; round < 300 && !done(); round++) {
        await turn();
        if (round > 3 && !done()) await new Promise((next) => requestAnimationFrame(next));
      }
      void document.body.offsetHeight;
      return performance.now() - started;
    };
    const pause = (ms: number) => new Promise((next) => setTimeout(next, ms));
    const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;

    app.openSidePane("search");
    await pause(300);
    const field = document.querySelector<HTMLInputElement>(".search-fields input[type=search]")!;
    const count = () => document.querySelector(".search-count")?.textContent ?? "";
    const words = ["親", "親方", "土", "土を", "ろ", "ろく"];
    const searches: number[] = [];
    for (let round = 0; round < rounds; round++) {
      const word = words[round % words.length]!;
      field.value = "";
      field.dispatchEvent(new InputEvent("input", { bubbles: true, inputType: "deleteContentBackward" }));
      await settle(performance.now(), () => count() === "");
      await pause(30);
      const started = performance.now();
      field.value = word;
      field.dispatchEvent(new InputEvent("input", { bubbles: true, data: word.at(-1), inputType: "insertText" }));
      searches.push(await settle(started, () => count() !== ""));
    }
    const hits = document.querySelectorAll(".search-hit").length;
    const floors: number[] = [];
    for (let round = 0; round < rounds; round++) {
      const word = words[round % words.length]!.toLowerCase();
      const started = performance.now();
      let found = 0;
      for (const { text } of studio.serialize()) {
        const folded = text.toLowerCase();
        for (let at = folded.indexOf(word); at >= 0; at = folded.indexOf(word, at + word.length)) found++;
      }
      floors.push(performance.now() - started + (found < 0 ? 1 : 0));
    }

    app.sidePane.value = null;
    for (let step = 0; step < steps; step++) studio.edit(`ラベル ${step}`, () => (studio.project.gauges[0]!.label = `水${step}`));
    await pause(300);
    const opens: number[] = [];
    const rows = () => document.querySelectorAll(".history-row").length;
    for (let round = 0; round < rounds; round++) {
      app.sidePane.value = null;
      await settle(performance.now(), () => rows() === 0);
      await pause(30);
      const started = performance.now();
      app.openSidePane("history");
      opens.push(await settle(started, () => document.querySelector(".history-row.current") !== null));
    }
    const shown = [...document.querySelectorAll(".history-row")].map((row) => row.textContent ?? "");
    const body = document.querySelector(".side-pane-head")!.parentElement!;
    app.sidePane.value = null;
    await pause(100);
    const historyFloors: number[] = [];
    for (let round = 0; round < rounds; round++) {
      const started = performance.now();
      const list = document.createElement("ul");
      list.className = "history-rows";
      list.innerHTML = shown.map((text) => `<li class="history-row"><button class="history-step"><span class="history-label">${text}</span></button></li>`).join("");
      body.append(list);
      void document.body.offsetHeight;
      historyFloors.push(performance.now() - started);
      list.remove();
    }
    return { search: median(searches), searchFloor: median(floors), history: median(opens), historyFloor: median(historyFloors), hits, drawn: shown.length };
  }, [ROUNDS, STEPS] as const);
}

const browser = await launchChromium();
const results: Figures[] = [];
try {
  for (const times of SIZES) {
    const folder = await studioFolder(join(root, "sample"));
    const server = await studioServer(folder);
    try {
      const files = await scaledProjectFiles(join(root, "sample"), times);
      if (Object.keys(files).length > 0) {
        await rm(join(folder, "scenes"), { recursive: true, force: true });
        await mkdir(join(folder, "scenes"));
        for (const [path, contents] of Object.entries(files)) await writeFile(join(folder, path), JSON.stringify(contents));
      }
      const page = await openStudio(browser, server, {}, { width: 1600, height: 980 });
      await page.waitForFunction(() => (window as unknown as { pokira: { engine: unknown } }).pokira.engine !== null, undefined, { timeout: 300_000 });
      results.push(await measure(page));
      await page.context().close();
    } finally {
      await server.close();
      await rm(folder, { recursive: true, force: true });
    }
  }
} finally {
  await browser.close();
}
for (const [index, figures] of results.entries()) {
  console.log(`Chromium, ${SIZES[index]}× the sample:`);
  console.log(`  search, one typed character to the drawn hits: ${figures.search.toFixed(2)} ms (last word ${figures.hits} hits)   floor (scan of every saved text): ${figures.searchFloor.toFixed(2)} ms   goal ≤ 50 ms`);
  console.log(`  history pane opened on ${STEPS} steps (${figures.drawn} rows drawn): ${figures.history.toFixed(2)} ms   floor (those rows as plain markup): ${figures.historyFloor.toFixed(2)} ms   goal ≤ 16 ms`);
}
