// The studio's edit latencies in Chromium and WebKitGTK (MiniBrowser, the engine the desktop host embeds),
// on the real studio page at 1×, 10× and 100× the sample (see scaledProject.ts): how long a selection change takes until the selected row is drawn selected in the
// tree and the inspector shows it; one typed character in the inspector's name field until the tree row
// shows the new name; the undo of a large edit (a window removed with all its parts) until the tree shows
// the window again; and the tree's build when its 画面 tab is chosen. Each figure is the time from the
// action to the end of the work it causes: script, the microtasks the views render in, and style and
// layout forced at the end (the drawn frame's own work, without the wait for the display). Medians of
// ROUNDS; against one 60 Hz frame and as a growth exponent from 1× to 100×, measured side by side in one
// run. BROWSERS=chromium or BROWSERS=webkit runs one of them; STUDIO_ROOT (given to run.sh) measures another
// checkout's studio page on this one's generated projects, for before and after figures. Run: bash bench/studio/run.sh
import { spawnSync } from "node:child_process";
import { readdirSync, readFileSync } from "node:fs";
import { mkdir, rm, writeFile } from "node:fs/promises";
import { join, resolve } from "node:path";
import type { Page } from "playwright-core";
// @ts-expect-error the desktop tests' WebDriver client is plain JavaScript
import { WebDriverSession } from "../../tests/desktop/webdriver.mjs";
import { launchChromium, type TestServer } from "../../tests/browser/harness";
import { openStudio, studioFolder, studioServer } from "../../tests/browser/studioPage";
import { scaledProjectFiles, WORK_SCENE } from "./scaledProject";

const ROUNDS = 30;
const FRAME_MS = 1000 / 60;
const SIZES = (process.env.SIZES ?? "1,10,100").split(",").map(Number);
const BROWSERS = (process.env.BROWSERS ?? "chromium,webkit").split(",");
const root = resolve(process.argv[2] ?? ".");
const MINIBROWSER = process.env.MINIBROWSER ?? "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
const VIEWPORT = { width: 1600, height: 980 };

interface Figures {
  select: number;
  tab: number;
  typing: number;
  undo: number;
  rows: number;
  drag: number;
  render: number;
  idle: number;
}
type Latencies = Omit<Figures, "drag" | "render" | "idle">;
type DragResult = { drag: number; render: number; moved: string; moves: number };

/**
 * A real drag of the worked scene's first window with the mouse: each pointer move's work until the
 * views have updated (the tree, the inspector, the status), against a floor of one plain render of the
 * preview's scene (drawn in full and read back) in the same page. Then the page's busy share over
 * IDLE_MS of an untouched edit mode with nothing selected.
 */
const DRAG_MOVES = 60;
const IDLE_MS = 5000;

/** In the page: selects the window to drag and records each pointer move's work; gives the press point. */
function dragSetup(): { x: number; y: number } {
  type Preview = { canvas: HTMLCanvasElement; surface: { w: number; h: number }; engine: { windowFit(window: unknown, size: unknown): { rect: { x: number; y: number; w: number; h: number } }; render(renderer: unknown, size: unknown): void }; renderer: { invalidate(): void; gl: WebGL2RenderingContext } };
  const handle = (window as unknown as { pokira: { app: { preview: Preview }; studio: { scene: { windows: { id: string }[] }; setSelection(selection: unknown): void } } }).pokira;
  const { preview } = handle.app;
  // The window is selected first and grabbed with Shift, so that the press moves the window itself.
  const target = handle.studio.scene.windows[0]!;
  handle.studio.setSelection({ kind: "window", windowId: target.id });
  const fit = preview.engine.windowFit(target, preview.surface).rect;
  const box = preview.canvas.getBoundingClientRect();
  const scale = box.width / preview.surface.w;
  const moves: number[] = [];
  (window as unknown as { dragMoves: number[] }).dragMoves = moves;
  window.addEventListener("pointermove", () => {
    if (!(window as unknown as { dragging?: boolean }).dragging) return;
    const started = performance.now();
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      void document.body.offsetHeight;
      moves.push(performance.now() - started);
    };
    channel.port2.postMessage(null);
  }, { capture: true });
  return { x: box.x + (fit.x + fit.w / 2) * scale, y: box.y + (fit.y + fit.h / 2) * scale };
}

/** In the page: the median move, the render floor, and the drag's undo. */
function dragResult(): DragResult {
  type Preview = { surface: unknown; engine: { render(renderer: unknown, size: unknown): void }; renderer: { invalidate(): void; gl: WebGL2RenderingContext } };
  const handle = (window as unknown as { pokira: { app: { preview: Preview }; studio: { undo(): void; setSelection(selection: null): void } } }).pokira;
  const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;
  const drag = median((window as unknown as { dragMoves: number[] }).dragMoves);
  const { preview } = handle.app;
  const pixel = new Uint8Array(4);
  const renders: number[] = [];
  for (let round = 0; round < 30; round++) {
    const started = performance.now();
    preview.renderer.invalidate();
    preview.engine.render(preview.renderer, preview.surface);
    preview.renderer.gl.readPixels(0, 0, 1, 1, preview.renderer.gl.RGBA, preview.renderer.gl.UNSIGNED_BYTE, pixel);
    renders.push(performance.now() - started);
  }
  const moved = (handle.studio as unknown as { lastEdit: string }).lastEdit;
  handle.studio.undo();
  // Idle is measured with nothing selected, as the studio sits between edits.
  handle.studio.setSelection(null);
  return { drag, render: median(renders), moved, moves: (window as unknown as { dragMoves: number[] }).dragMoves.length };
}

/** In the page: selection, typing, undo and tab latencies. */
async function editLatencies([rounds, workScene]: readonly [number, string]): Promise<Latencies> {
  type Window = { id: string; layers: unknown[] };
  type Studio = {
    setSelection(selection: unknown): void;
    selectScene(index: number): void;
    edit(label: string, change: () => void): void;
    undo(): void;
    scenes: { id: string }[];
    scene: { windows: Window[] };
    version: { value: number };
  };
  const studio = ((window as unknown as { pokira: { studio: Studio } }).pokira).studio;
  const turn = () => new Promise<void>((next) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => next();
    channel.port2.postMessage(null);
  });
  /** Waits for `done` through tasks (and frames, for work a view leaves to the next frame), then lays out. */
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
  const tabButton = (label: string) => [...document.querySelectorAll<HTMLButtonElement>(".tree-tabs button")].find((button) => button.textContent === label)!;

  studio.selectScene(studio.scenes.findIndex((scene) => scene.id === workScene));
  await pause(500);
  const tabs: number[] = [];
  for (let round = 0; round < 10; round++) {
    tabButton("基本").click();
    await settle(performance.now(), () => document.querySelector('.tree-section[data-section="win"]') === null);
    const started = performance.now();
    tabButton("画面").click();
    tabs.push(await settle(started, () => document.querySelector('.tree-section[data-section="win"]') !== null));
  }
  let rows = 0;
  for (const window of studio.scene.windows) rows += 1 + window.layers.length;

  const targets = studio.scene.windows.flatMap((window) => window.layers.map((_, index) => ({ kind: "layer", windowId: window.id, index })));
  const selections: number[] = [];
  for (let round = 0; round < rounds; round++) {
    const target = targets[(round * 7919) % targets.length]!;
    const key = `lyr:${target.windowId}:${target.index}`;
    const started = performance.now();
    studio.setSelection(target);
    selections.push(await settle(started, () => document.querySelector(`.tree-row.selected[data-key="${key}"]`) !== null));
    await pause(30);
  }

  const typed: number[] = [];
  const target = targets[Math.floor(targets.length / 2)]!;
  studio.setSelection(target);
  await pause(300);
  const nameBox = () => document.querySelector<HTMLInputElement>('.insp-pane .field[data-key="name"] input');
  const rowName = () => document.querySelector(`.tree-row[data-key="lyr:${target.windowId}:${target.index}"] .row-name`)?.textContent;
  nameBox()!.focus();
  for (let round = 0; round < rounds; round++) {
    const box = nameBox()!;
    const text = box.value + String.fromCharCode(0x3042 + (round % 40));
    const started = performance.now();
    box.value = text;
    box.dispatchEvent(new InputEvent("input", { bubbles: true, data: text.at(-1), inputType: "insertText" }));
    typed.push(await settle(started, () => rowName() === text));
    await pause(round % 5 === 4 ? 300 : 30);
  }
  nameBox()!.blur();

  const undos: number[] = [];
  for (let round = 0; round < Math.min(rounds, 12); round++) {
    const windows = studio.scene.windows;
    const largest = windows.reduce((best, each) => (each.layers.length > best.layers.length ? each : best));
    const index = windows.indexOf(largest);
    studio.edit("ウィンドウを削除", () => void windows.splice(index, 1));
    await pause(400);
    const started = performance.now();
    studio.undo();
    const badge = () => document.querySelector('.tree-section[data-section="win"] .badge')?.textContent;
    undos.push(await settle(started, () => badge() === String(windows.length)));
    await pause(400);
  }
  return { select: median(selections), tab: median(tabs), typing: median(typed), undo: median(undos), rows };
}

async function chromiumFigures(page: Page): Promise<Figures> {
  await page.waitForFunction(() => (window as unknown as { pokira: { engine: unknown } }).pokira.engine !== null, undefined, { timeout: 300_000 });
  const latencies = await page.evaluate(editLatencies, [ROUNDS, WORK_SCENE] as const);
  const start = await page.evaluate(dragSetup);
  await page.waitForTimeout(300);
  await page.mouse.move(start.x, start.y);
  await page.keyboard.down("Shift");
  await page.mouse.down();
  await page.evaluate(() => ((window as unknown as { dragging: boolean }).dragging = true));
  for (let move = 1; move <= DRAG_MOVES; move++) {
    await page.mouse.move(start.x + (move % 30) + 1, start.y + (move % 20) + 1);
    await page.evaluate(() => new Promise((next) => requestAnimationFrame(() => setTimeout(next, 0))));
  }
  await page.evaluate(() => ((window as unknown as { dragging: boolean }).dragging = false));
  await page.mouse.up();
  await page.keyboard.up("Shift");
  const dragged = await page.evaluate(dragResult);
  // The main thread's task time over an untouched edit mode, in cores (seconds busy per second).
  await page.waitForTimeout(1500);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  const taskSeconds = async () => (await cdp.send("Performance.getMetrics")).metrics.find((metric) => metric.name === "TaskDuration")?.value ?? 0;
  const before = await taskSeconds();
  await page.waitForTimeout(IDLE_MS);
  const idle = ((await taskSeconds()) - before) / (IDLE_MS / 1000);
  await cdp.detach();
  console.log(`  chromium ${dragged.moves} moves recorded "${dragged.moved}"`);
  return { ...latencies, ...dragged, idle };
}

/** Runs `fn(arg)` in the WebKitGTK page and gives back what it resolves to. */
async function inWebKit<T, A>(session: WebDriverSession, fn: (arg: A) => T | Promise<T>, arg?: A): Promise<T> {
  const reply = (await session.executeAsync(
    `const done = arguments[arguments.length - 1];
     Promise.resolve().then(() => (${fn.toString()})(arguments[0])).then((value) => done({ value }), (error) => done({ error: String(error) }));`,
    [arg ?? null],
  )) as { value?: T; error?: string };
  if (reply.error !== undefined) throw new Error(reply.error);
  return reply.value as T;
}

/** CPU seconds (all threads) of the web processes below `ancestor`: the page's own work, whatever thread does it. */
function webProcessSeconds(ancestor: number): number {
  const ticks = Number(spawnSync("getconf", ["CLK_TCK"]).stdout.toString().trim()) || 100;
  const parents = new Map<number, number>();
  const names = new Map<number, string>();
  const times = new Map<number, number>();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      const close = stat.lastIndexOf(")");
      const fields = stat.slice(close + 2).split(" ");
      names.set(Number(entry), stat.slice(stat.indexOf("(") + 1, close));
      parents.set(Number(entry), Number(fields[1]));
      times.set(Number(entry), Number(fields[11]) + Number(fields[12]));
    } catch {
      // the process ended while the list was read
    }
  }
  const below = (pid: number) => {
    for (let at = parents.get(pid); at !== undefined && at > 1; at = parents.get(at)) if (at === ancestor) return true;
    return false;
  };
  let total = 0;
  for (const [pid, name] of names) if (name.startsWith("WebKitWebProces") && below(pid)) total += times.get(pid)!;
  return total / ticks;
}

async function webkitFigures(server: TestServer): Promise<Figures> {
  const session = await WebDriverSession.start({ driver: process.env.WEBKIT_WEBDRIVER ?? "WebKitWebDriver", binary: MINIBROWSER, args: ["--automation"] });
  try {
    await session.command("POST", "/timeouts", { script: 1_800_000 });
    await session.command("POST", "/window/rect", VIEWPORT);
    await session.command("POST", "/url", { url: server.origin + "/studio.html" });
    await session.execute(`localStorage.setItem("pokira.tree.group", "screen");`);
    await session.command("POST", "/refresh", {});
    await session.waitFor(`return window.pokira?.engine ? true : false;`, (ready: unknown) => ready === true, 300_000);
    const latencies = await inWebKit(session, editLatencies, [ROUNDS, WORK_SCENE] as const);
    const start = await inWebKit(session, dragSetup);
    await inWebKit(session, () => ((window as unknown as { dragging: boolean }).dragging = true));
    const moves: unknown[] = [{ type: "pointerMove", origin: "viewport", x: Math.round(start.x), y: Math.round(start.y), duration: 0 }, { type: "pointerDown", button: 0 }];
    for (let move = 1; move <= DRAG_MOVES; move++) moves.push({ type: "pointerMove", origin: "viewport", x: Math.round(start.x) + (move % 30) + 1, y: Math.round(start.y) + (move % 20) + 1, duration: 50 });
    moves.push({ type: "pointerUp", button: 0 });
    const keys: unknown[] = [{ type: "keyDown", value: "\uE008" }, ...moves.map(() => ({ type: "pause", duration: 0 })), { type: "keyUp", value: "\uE008" }];
    await session.command("POST", "/actions", {
      actions: [
        { type: "key", id: "keyboard", actions: keys },
        { type: "pointer", id: "mouse", parameters: { pointerType: "mouse" }, actions: [{ type: "pause", duration: 0 }, ...moves, { type: "pause", duration: 0 }] },
      ],
    });
    await inWebKit(session, () => ((window as unknown as { dragging: boolean }).dragging = false));
    const dragged = await inWebKit(session, dragResult);
    console.log(`  webkit ${dragged.moves} moves recorded "${dragged.moved}"`);
    await new Promise((next) => setTimeout(next, 1500));
    const driverPid = session.driverProcess.pid as number;
    const before = webProcessSeconds(driverPid);
    await new Promise((next) => setTimeout(next, IDLE_MS));
    const idle = (webProcessSeconds(driverPid) - before) / (IDLE_MS / 1000);
    return { ...latencies, ...dragged, idle };
  } finally {
    await session.stop();
  }
}

const results = new Map<string, Figures[]>(BROWSERS.map((browser) => [browser, []]));
const chromium = BROWSERS.includes("chromium") ? await launchChromium() : null;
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
      if (chromium) {
        const page = await openStudio(chromium, server, { "pokira.tree.group": "screen" }, VIEWPORT);
        results.get("chromium")!.push(await chromiumFigures(page));
        await page.context().close();
      }
      if (BROWSERS.includes("webkit")) results.get("webkit")!.push(await webkitFigures(server));
    } finally {
      await server.close();
      await rm(folder, { recursive: true, force: true });
    }
  }
} finally {
  await chromium?.close();
}
const growth = (first: number, last: number) => Math.log(last / first) / Math.log(SIZES.at(-1)! / SIZES[0]!);
for (const [browser, figures] of results) {
  const line = (label: string, pick: (figures: Figures) => number) => {
    const values = figures.map(pick);
    const sizes = values.map((value, index) => `${SIZES[index]}×: ${value.toFixed(2)} ms`).join("   ");
    console.log(`${label.padEnd(40)} ${sizes}   (${(values.at(-1)! / FRAME_MS).toFixed(2)} frames at ${SIZES.at(-1)}×, growth exponent ${growth(values[0]!, values.at(-1)!).toFixed(2)})`);
  };
  console.log(`${browser}, studio page; window section rows of the worked scene: ${figures.map((each) => each.rows).join(" / ")}`);
  line("selection change, tree and inspector", (each) => each.select);
  line("one typed character, to the tree row", (each) => each.typing);
  line("undo of a window removal", (each) => each.undo);
  line("window section shown on its tab", (each) => each.tab);
  line("drag, one pointer move with the views", (each) => each.drag);
  line("  floor: one plain render of the scene", (each) => each.render);
  // Chromium counts the main thread's tasks; WebKitGTK every thread of the web process (compositing too).
  const idleWhat = browser === "chromium" ? "main thread" : "web process, all threads";
  console.log(`studio idle in edit mode, ${idleWhat}: ${figures.map((each, index) => `${SIZES[index]}× ${each.idle.toFixed(3)} cores`).join("   ")}`);
  // Each drag frame also draws the moved scene once, as the floor does.
  console.log(`  drag frame (move with the views + one render) against the floor: ${figures.map((each, index) => `${SIZES[index]}× ${((each.drag + each.render) / each.render).toFixed(2)}×`).join("   ")}`);
}
