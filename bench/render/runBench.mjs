// Runs the rendering benchmark in Chromium (Playwright, SwiftShader WebGL2) and in the desktop window
// (the player host's WebKitGTK, driven by WebKitWebDriver) and prints one table per browser.
// Started by run.sh, which bundles this file; the repository root is the first argument.
import { mkdir, mkdtemp, rm, writeFile } from "node:fs/promises";
import { existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { bundleForPage, launchChromium, openTestPage, startServer } from "../../tests/browser/harness";
import { WebDriverSession } from "../../tests/desktop/webdriver.mjs";
import { chromiumFigures, desktopFigures, playerFigureTable } from "./playerFigures.mjs";
import { resultTable } from "./resultTable.mjs";

const root = process.argv[2];
const benchFolder = join(root, "bench", "render");
const RUN_TIMEOUT_MS = 15 * 60_000;
const PAGE = `<!doctype html><html lang="ja"><head><meta charset="utf-8"><title>render bench</title><script type="module" src="bench.js"></script></head><body></body></html>`;

function resultOf(state) {
  if (state.error) throw new Error(`the benchmark page failed: ${state.error}`);
  return state.result;
}

async function inChromium(script) {
  const server = await startServer({ root: benchFolder, script });
  const browser = await launchChromium();
  try {
    const { page } = await openTestPage(browser, server);
    await page.waitForFunction(() => window.renderBench.done, undefined, { timeout: RUN_TIMEOUT_MS, polling: 500 });
    return resultOf(await page.evaluate(() => window.renderBench));
  } finally {
    await browser.close();
    await server.close();
  }
}

/** The author's build opens studio.html from its web root; the benchmark page is served under that name. */
async function inDesktopWindow(script) {
  const binary = process.env.POKIRA_PLAYER_BINARY ?? join(root, "build", "host", "pokira-player");
  if (!existsSync(binary)) throw new Error(`no player host at ${binary} (build it, or name it with POKIRA_PLAYER_BINARY)`);
  const folder = await mkdtemp(join(tmpdir(), "pokira-render-bench-"));
  try {
    const webroot = join(folder, "webroot");
    const home = join(folder, "home");
    await mkdir(webroot);
    await writeFile(join(webroot, "studio.html"), PAGE);
    await writeFile(join(webroot, "bench.js"), script);
    const session = await WebDriverSession.start({
      driver: process.env.WEBKIT_WEBDRIVER ?? "WebKitWebDriver",
      binary,
      args: ["--automation"],
      env: { HOME: home, XDG_CONFIG_HOME: join(home, ".config"), XDG_CACHE_HOME: join(home, ".cache"), POKIRA_WEBROOT: webroot },
    });
    try {
      const state = await session.waitFor(
        "return window.renderBench && window.renderBench.done ? window.renderBench : null",
        (value) => value !== null,
        RUN_TIMEOUT_MS,
      );
      return resultOf(state);
    } finally {
      await session.stop();
    }
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
}

const floorScript = await bundleForPage(join(benchFolder, "floorPage.mjs"));
const figures = [
  ["Player in Chromium (SwiftShader), against floor pages in the same browser", () => chromiumFigures(root, floorScript)],
  ["Player in its desktop window (pokira-player, WebKitGTK), against floor pages in the same binary", () => desktopFigures(root, floorScript)],
];
for (const [title, measure] of figures) {
  try {
    console.log(playerFigureTable(title, await measure()) + "\n");
  } catch (error) {
    console.error(`${title}: ${error instanceof Error ? error.stack : String(error)}\n`);
    process.exitCode = 1;
  }
}
if (process.env.POKIRA_BENCH_ONLY === "player") process.exit();

const script = await bundleForPage(join(benchFolder, "benchPage.mjs"));
const browsers = [
  ["Chromium", inChromium],
  ["WebKitGTK (pokira-player)", inDesktopWindow],
];
for (const [title, run] of browsers) {
  try {
    console.log(resultTable(title, await run(script)) + "\n");
  } catch (error) {
    console.error(`${title}: ${error instanceof Error ? error.message : String(error)}\n`);
    process.exitCode = 1;
  }
}
