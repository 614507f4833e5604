// The player's own figures, each against a floor page measured in the same run and the same browser:
// the frame work of the sample's wheel scene with every frame drawn (its frame callback and the GPU work
// it queued, against a page drawing textured quads over as many pixels, at ratios 1 and 2), CPU while the title screen stands still (against a
// page that draws nothing) and the time from the process start (the page's navigation in Chromium) to
// the first title frame (against the first frame of an empty page).
import { execFile } from "node:child_process";
import { cp, mkdir, mkdtemp, readFile, rm, stat, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { promisify } from "node:util";
import { bundleForPage, launchChromium, startServer } from "../../tests/browser/harness";
import { WebDriverSession } from "../../tests/desktop/webdriver.mjs";
import { CLOCK_TICKS, descendants, hostStartEpochMs, processTable } from "../processes.mjs";

const WINDOW = { width: 1600, height: 980 };
const FRAME_WARM_UP_MS = 1000;
const FRAME_MEASURE_MS = 3000;
const IDLE_SETTLE_MS = 1500;
const IDLE_MEASURE_MS = 5000;
const SCENE_SETTLE_MS = 1500;
const ROUNDS = 3;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// ----- page side (run inside the page, so self-contained) -----------------------------------------

/**
 * The frame's own cost: the time of the page's frame callback, every frame drawn, with the GPU work it
 * queued (a read-back waits for it), not the interval between animation frames (which the display caps
 * at its refresh). The player also tells its surface's size and how many surfaces its quads cover, so
 * that the floor, given `coverage` and `surface`, draws as many pixels on a surface of that size.
 */
function measureFrames(warmUpMs, measureMs, coverage, surface) {
  return new Promise((resolve) => {
    const app = window.pokira?.app;
    const owner = app ?? window.floor;
    const gl = app ? app.renderer.gl : window.floor.gl;
    if (!app) {
      window.floor.coverage = coverage;
      window.floor.surface = surface;
    }
    // Reading one pixel back waits for the frame's drawing to end; Chromium's finish returns before
    // its software rasterizer has drawn.
    const pixel = new Uint8Array(4);
    const costs = [];
    let area = 0;
    if (app) {
      const draw = app.renderer.draw.bind(app.renderer);
      app.renderer.draw = (texture, p) => {
        area += Math.abs(p.w * p.h);
        draw(texture, p);
      };
    }
    const frame = owner.frame.bind(owner);
    const start = performance.now();
    owner.frame = (now) => {
      app?.renderer.invalidate();
      const began = performance.now();
      const areaBefore = area;
      frame(now);
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      const cost = performance.now() - began;
      if (began - start <= warmUpMs) area = areaBefore;
      else if (began - start <= warmUpMs + measureMs) costs.push(cost);
      else {
        owner.frame = frame;
        if (app) delete app.renderer.draw;
        costs.sort((a, b) => a - b);
        const canvas = document.querySelector("canvas");
        resolve({
          p50: costs[Math.floor(costs.length / 2)] ?? 0,
          frames: costs.length,
          surface: `${canvas.width}×${canvas.height}`,
          size: { w: canvas.width, h: canvas.height },
          coverage: app ? area / Math.max(1, costs.length + 1) / (canvas.width * canvas.height) : coverage,
        });
      }
    };
  });
}

/** The first frame on the wall clock, in ms since the epoch; null until there is one. */
function firstFrameEpochMs() {
  const at = window.pokira ? window.pokira.app.firstFrameMs : window.floor?.firstFrameMs;
  return at === null || at === undefined ? null : performance.timeOrigin + at;
}

// ----- processes --------------------------------------------------------------------------------

/** CPU in cores over `ms` of the processes under `root`: the web process alone and all of them. */
async function cpuCores(root, ms) {
  const before = descendants(await processTable(), root);
  await sleep(ms);
  const after = new Map(descendants(await processTable(), root).map((p) => [p.pid, p.ticks]));
  const cores = (pick) => before.filter(pick).reduce((sum, p) => sum + ((after.get(p.pid) ?? p.ticks) - p.ticks), 0) / CLOCK_TICKS / (ms / 1000);
  return { web: cores((p) => p.comm.startsWith("WebKitWebProces")), all: cores(() => true) };
}

// ----- the desktop window ---------------------------------------------------------------------------

async function desktopSession(binary, home, extraEnv, webroot) {
  const env = { HOME: home, XDG_CONFIG_HOME: join(home, ".config"), XDG_CACHE_HOME: join(home, ".cache"), ...extraEnv };
  if (webroot) env.POKIRA_WEBROOT = webroot;
  return WebDriverSession.start({ driver: process.env.WEBKIT_WEBDRIVER ?? "WebKitWebDriver", binary, args: ["--automation"], env });
}

/** Milliseconds from the start of the host process to the page's first frame. */
async function startUpMs(session) {
  const epoch = await session.waitFor(`return (${firstFrameEpochMs.toString()})();`, (value) => value !== null, 60_000);
  return epoch - (await hostStartEpochMs(session.driverProcess.pid));
}

/** The player's frames, or, given the player's, a floor's over as many surfaces of the same size. */
const framesExpression = (player) =>
  `(${measureFrames.toString()})(${FRAME_WARM_UP_MS}, ${FRAME_MEASURE_MS}, ${player?.coverage ?? 0}, ${JSON.stringify(player?.size ?? null)})`;

const runFrames = (session, player) =>
  session.executeAsync(`const done = arguments[arguments.length - 1]; ${framesExpression(player)}.then(done);`);

async function floorWebroot(folder, mode, script) {
  const webroot = join(folder, `floor-${mode}`);
  await mkdir(webroot, { recursive: true });
  await writeFile(join(webroot, "index.html"), `<!doctype html><html><head><meta charset="utf-8"><script>window.floorMode = ${JSON.stringify(mode)};</script><script type="module" src="floor.js"></script></head><body></body></html>`);
  await writeFile(join(webroot, "studio.html"), "");
  await writeFile(join(webroot, "floor.js"), script);
  return webroot;
}

async function withSession(start, use) {
  const session = await start();
  try {
    return await use(session);
  } finally {
    await session.stop();
  }
}

/** A release export of the sample, as a player of the game receives it; its executable and sizes. */
async function exportSample(host, root, destination) {
  const { stdout } = await promisify(execFile)(host, ["--export", destination, "--release", join(root, "sample")]);
  const result = JSON.parse(stdout.trim().split("\n").at(-1));
  const exe = join(destination, result.exe);
  return { exe, exeBytes: (await stat(exe)).size, bytes: result.bytes, files: result.files };
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

/** Per figure, the median over the rounds of the player's value, the floor's value and their ratio. */
function medians(rounds) {
  const result = { player: {}, floor: {}, ratio: {} };
  const value = (v) => (typeof v === "object" ? v.p50 ?? v.web : v);
  for (const side of ["player", "floor"]) {
    for (const key of Object.keys(rounds[0][side])) result[side][key] = pickMedian(rounds.map((round) => round[side][key]));
  }
  for (const key of Object.keys(rounds[0].player)) {
    if (key in rounds[0].floor) result.ratio[key] = median(rounds.map((round) => value(round.player[key]) / value(round.floor[key])));
  }
  return result;
}

/** The round whose value is the median, so that a frame figure keeps its surface size beside it. */
function pickMedian(values) {
  const key = (v) => (typeof v === "object" ? v.p50 ?? v.web : v);
  const sorted = [...values].sort((a, b) => key(a) - key(b));
  return sorted[(sorted.length - 1) >> 1];
}

/**
 * Other work on the machine slows player and floor alike only when they run at the same time, so
 * each round measures one after the other and the table gives medians over the rounds.
 */
export async function desktopFigures(root, floorScript, rounds = ROUNDS) {
  const host = process.env.POKIRA_PLAYER_BINARY ?? join(root, "build", "host", "pokira-player");
  const folder = await mkdtemp(join(tmpdir(), "pokira-player-figures-"));
  try {
    const exported = await exportSample(host, root, join(folder, "game"));
    const binary = exported.exe;
    const scaled = { GDK_SCALE: "2" };
    const webroots = {};
    for (const mode of ["empty", "frames", "quad"]) webroots[mode] = await floorWebroot(folder, mode, floorScript);
    const measured = [];
    for (let round = 0; round < rounds; round++) {
      // A fresh home has no shader or web caches: the cold start. The same home again is the warm one.
      const playerHome = join(folder, `player-home-${round}`);
      const floorHome = join(folder, `floor-home-${round}`);
      const player = {};
      const floor = {};
      await withSession(() => desktopSession(binary, playerHome, {}), async (session) => {
        player.coldStartMs = await startUpMs(session);
        await sleep(IDLE_SETTLE_MS);
        player.idle = await cpuCores(session.driverProcess.pid, IDLE_MEASURE_MS);
        player.idle.scene = await session.execute("return window.pokira.engine.scene.id;");
      });
      await withSession(() => desktopSession(binary, floorHome, {}, webroots.empty), async (session) => {
        floor.coldStartMs = await startUpMs(session);
        await sleep(IDLE_SETTLE_MS);
        floor.idle = await cpuCores(session.driverProcess.pid, IDLE_MEASURE_MS);
      });
      await withSession(() => desktopSession(binary, playerHome, {}), async (session) => {
        player.warmStartMs = await startUpMs(session);
        await session.execute(`void window.pokira.app.switchScene("wheel");`);
        await sleep(SCENE_SETTLE_MS);
        player.frame1 = await runFrames(session);
      });
      await withSession(() => desktopSession(binary, floorHome, {}, webroots.empty), async (session) => {
        floor.warmStartMs = await startUpMs(session);
      });
      await withSession(() => desktopSession(binary, floorHome, {}, webroots.frames), async (session) => {
        await startUpMs(session);
        await sleep(IDLE_SETTLE_MS);
        floor.idleFrames = await cpuCores(session.driverProcess.pid, IDLE_MEASURE_MS);
      });
      await withSession(() => desktopSession(binary, floorHome, {}, webroots.quad), async (session) => {
        await startUpMs(session);
        floor.frame1 = await runFrames(session, player.frame1);
      });
      await withSession(() => desktopSession(binary, playerHome, scaled), async (session) => {
        await startUpMs(session);
        await session.execute(`void window.pokira.app.switchScene("wheel");`);
        await sleep(SCENE_SETTLE_MS);
        player.frame2 = await runFrames(session);
      });
      await withSession(() => desktopSession(binary, floorHome, scaled, webroots.quad), async (session) => {
        await startUpMs(session);
        floor.frame2 = await runFrames(session, player.frame2);
      });
      measured.push({ player, floor });
    }
    return { ...medians(measured), rounds, exported };
  } finally {
    // A web process that has just ended may still be writing its shader cache.
    await rm(folder, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  }
}

// ----- Chromium -------------------------------------------------------------------------------------

async function chromiumPage(browser, url, deviceScaleFactor) {
  const context = await browser.newContext({ viewport: WINDOW, deviceScaleFactor });
  const page = await context.newPage();
  await page.goto(url);
  return { page, close: () => context.close() };
}

/** The player page as the built-in table serves it, beside the sample's files at one origin. */
async function playerFolder(root) {
  const folder = await mkdtemp(join(tmpdir(), "pokira-player-figures-"));
  await cp(join(root, "sample"), folder, { recursive: true });
  await mkdir(join(folder, "assets"), { recursive: true });
  await writeFile(join(folder, "index.html"), await readFile(join(root, "pages/index.html")));
  await writeFile(join(folder, "assets/player.js"), await bundleForPage(join(root, "player/main.ts")));
  return folder;
}

export async function chromiumFigures(root, floorScript, rounds = ROUNDS) {
  const folder = await playerFolder(root);
  const server = await startServer({ root: folder, script: "" });
  const floors = {};
  for (const mode of ["empty", "frames", "quad"]) floors[mode] = await startServer({ root: folder, script: `window.floorMode = ${JSON.stringify(mode)};\n${floorScript}` });
  const browser = await launchChromium();
  const booted = (page) => page.waitForFunction(() => window.pokira?.app.firstFrameMs != null || window.floor?.firstFrameMs != null, undefined, { timeout: 60_000 });
  const firstFrame = (page) => page.evaluate(() => window.pokira?.app.firstFrameMs ?? window.floor.firstFrameMs);
  const open = async (url, scale, use) => {
    const { page, close } = await chromiumPage(browser, url, scale);
    try {
      await booted(page);
      return await use(page);
    } finally {
      await close();
    }
  };
  const wheelFrames = async (page) => {
    await page.evaluate(() => void window.pokira.app.switchScene("wheel"));
    await sleep(SCENE_SETTLE_MS);
    return page.evaluate(framesExpression());
  };
  try {
    const measured = [];
    for (let round = 0; round < rounds; round++) {
      const player = {};
      const floor = {};
      await open(`${server.origin}/index.html`, 1, async (page) => {
        player.coldStartMs = await firstFrame(page);
        await sleep(IDLE_SETTLE_MS);
        player.idle = await cpuCores(process.pid, IDLE_MEASURE_MS);
        player.idle.scene = await page.evaluate(() => window.pokira.engine.scene.id);
        player.frame1 = await wheelFrames(page);
      });
      await open(`${floors.empty.origin}/`, 1, async (page) => {
        floor.coldStartMs = await firstFrame(page);
        await sleep(IDLE_SETTLE_MS);
        floor.idle = await cpuCores(process.pid, IDLE_MEASURE_MS);
      });
      floor.idleFrames = await open(`${floors.frames.origin}/`, 1, async () => {
        await sleep(IDLE_SETTLE_MS);
        return cpuCores(process.pid, IDLE_MEASURE_MS);
      });
      floor.frame1 = await open(`${floors.quad.origin}/`, 1, (page) => page.evaluate(framesExpression(player.frame1)));
      player.frame2 = await open(`${server.origin}/index.html`, 2, wheelFrames);
      floor.frame2 = await open(`${floors.quad.origin}/`, 2, (page) => page.evaluate(framesExpression(player.frame2)));
      measured.push({ player, floor });
    }
    // Chromium's processes have other names: only the sum of them is told.
    return { ...medians(measured), rounds, webProcess: false };
  } finally {
    await browser.close();
    await server.close();
    for (const floorServer of Object.values(floors)) await floorServer.close();
    await rm(folder, { recursive: true, force: true });
  }
}

// ----- the table -----------------------------------------------------------------------------------

const ratioText = (ratio) => (Number.isFinite(ratio) ? `${ratio.toFixed(2)}×` : "—");

export function playerFigureTable(title, { player, floor, ratio, rounds, exported, webProcess = true }) {
  const frameRow = (label, key, floorLabel, goal) => [
    label,
    `${player[key].p50.toFixed(2)} ms at ${player[key].surface}, ${player[key].coverage.toFixed(2)} surfaces`,
    `${floor[key].p50.toFixed(2)} ms (${floorLabel}, ${floor[key].surface})`,
    ratioText(ratio[key]),
    goal,
  ];
  const rows = [
    frameRow("frame work p50, ratio 1 (wheel, every frame drawn, GPU included)", "frame1", "textured quads, same pixels", "≤ 1.1×"),
    frameRow("frame work p50, ratio 2 (wheel, every frame drawn, GPU included)", "frame2", "textured quads, same pixels", "≤ 1.1×"),
    ...(webProcess
      ? [["CPU, title idle: web process", `${player.idle.web.toFixed(3)} cores (${player.idle.scene})`, `${floor.idle.web.toFixed(3)} cores (empty page), ${floor.idleFrames.web.toFixed(3)} (frame loop alone)`, "", "≤ 0.1 core"]]
      : []),
    ["CPU, title idle: all processes", `${player.idle.all.toFixed(3)} cores${webProcess ? "" : ` (${player.idle.scene})`}`, `${floor.idle.all.toFixed(3)} cores (empty page), ${floor.idleFrames.all.toFixed(3)} (frame loop alone)`, "", webProcess ? "" : "≤ 0.1 core"],
    ["start-up to first frame, cold", `${player.coldStartMs.toFixed(0)} ms`, `${floor.coldStartMs.toFixed(0)} ms (empty page)`, ratioText(ratio.coldStartMs), "≤ 2×"],
  ];
  if (player.warmStartMs !== undefined) {
    rows.push(["start-up to first frame, warm", `${player.warmStartMs.toFixed(0)} ms`, `${floor.warmStartMs.toFixed(0)} ms (empty page)`, ratioText(ratio.warmStartMs), "≤ 1.6×"]);
  }
  if (exported) {
    const mb = (bytes) => `${(bytes / 1e6).toFixed(1)} MB`;
    rows.push(["exported game (release, sample)", `${mb(exported.bytes)} in all, executable ${mb(exported.exeBytes)}`, `game data ${mb(exported.bytes - exported.exeBytes)}`, "", "executable without debug information"]);
  }
  const header = ["figure", "player", "floor", "ratio", "goal"];
  const lines = [header, ...rows];
  const widths = header.map((_, c) => Math.max(...lines.map((line) => line[c].length)));
  const format = (line) => line.map((cell, c) => cell.padEnd(widths[c])).join("  ").trimEnd();
  return [
    title,
    `medians over ${rounds} rounds, each measuring player and floor one after the other; ratios are medians of the rounds' ratios`,
    format(header),
    format(widths.map((w) => "-".repeat(w))),
    ...rows.map(format),
  ].join("\n");
}
