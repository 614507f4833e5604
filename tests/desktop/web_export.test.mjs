// The web game end to end: the real pokira-player exports the sample without a display, a small static
// server on 127.0.0.1 serves the folder, and Chromium plays it as any browser would.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtemp, readFile, readdir } from "node:fs/promises";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { extname, join, relative, resolve, sep } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { removeTestFolder } from "./test_folder.mjs";
import { zipEntries } from "./zip_entries.mjs";

const binary = process.env.POKIRA_PLAYER_BINARY;
const sample = fileURLToPath(new URL("../../sample", import.meta.url));
const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".png": "image/png",
  ".wav": "audio/wav",
  ".woff2": "font/woff2",
  ".txt": "text/plain; charset=utf-8",
};

let root;
let server;
let origin;
let browser;
const requests = [];

async function filesBelow(folder) {
  const files = new Map();
  for (const entry of await readdir(folder, { withFileTypes: true, recursive: true })) {
    const path = join(entry.parentPath ?? entry.path, entry.name);
    const name = relative(folder, path).split(sep).join("/");
    files.set(entry.isDirectory() ? `${name}/` : name, entry.isDirectory() ? Buffer.alloc(0) : await readFile(path));
  }
  return files;
}

function serve(folder) {
  const base = resolve(folder);
  const started = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    const file = resolve(base, "." + path);
    try {
      if (!file.startsWith(base + sep)) throw new Error("outside");
      const body = await readFile(file);
      requests.push({ path, status: 200 });
      response.writeHead(200, { "content-type": types[extname(file)] ?? "application/octet-stream" });
      response.end(body);
    } catch {
      requests.push({ path, status: 404 });
      response.writeHead(404).end();
    }
  });
  return new Promise((done) => started.listen(0, "127.0.0.1", () => done(started)));
}

// A virtual point of the game in page pixels.
function pagePoint(page, x, y) {
  return page.evaluate(([vx, vy]) => {
    const { app, engine } = window.pokira;
    const fit = engine.screenFit(app.surface);
    const ratio = window.devicePixelRatio || 1;
    return { x: (fit.padX + vx * fit.scale) / ratio, y: (fit.padY + vy * fit.scale) / ratio };
  }, [x, y]);
}

function booted(page) {
  return page.waitForFunction(() => window.pokira !== undefined && document.getElementById("status") === null && window.pokira.app.frames > 3);
}

const sceneIs = (page, id) =>
  page.waitForFunction((wanted) => window.pokira?.engine.scene.id === wanted && !window.pokira.app.switching, id, { timeout: 20_000 });

before(async () => {
  assert.ok(binary, "POKIRA_PLAYER_BINARY names the built executable");
  root = await mkdtemp(join(tmpdir(), "pokira-web-"));
  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM_PATH ?? "/usr/bin/chromium",
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking", "--no-first-run"],
  });
});

after(async () => {
  await browser?.close();
  await new Promise((done) => (server ? server.close(done) : done()));
  if (root) await removeTestFolder(root);
});

test("the sample exported for the web plays in Chromium from 127.0.0.1 as a released game", async () => {
  // A folder name with a space, Japanese and shell metacharacters; the zip takes it too.
  const folder = join(root, "ろくろ 工房 $(web)&'1'");
  const env = { ...process.env, HOME: root, POKIRA_PLAYER: "", POKIRA_WEBROOT: "" };
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  const run = spawnSync(binary, ["--export", folder, "--web", sample], { env, encoding: "utf8" });
  assert.equal(run.status, 0, run.stderr);
  const result = JSON.parse(run.stdout.trimEnd().split("\n").at(-1));
  assert.deepEqual(result.dest, folder);
  assert.deepEqual(result.zip, `${folder}.zip`);

  const files = await filesBelow(folder);
  assert.ok(files.has("index.html") && files.has("favicon.ico") && files.has("assets/player.js") && files.has("gamedata/project.json") && files.has("説明書.txt"));
  assert.ok(![...files.keys()].some((name) => name.includes("studio")), "nothing of the studio is shipped");
  assert.deepEqual(zipEntries(await readFile(result.zip)), files, "the zip holds the folder, name for name and byte for byte");

  server = await serve(folder);
  origin = `http://127.0.0.1:${server.address().port}`;
  const context = await browser.newContext({ viewport: { width: 960, height: 540 } });
  const page = await context.newPage();
  const errors = [];
  const messages = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("console", (message) => messages.push(message.text()));
  await page.goto(`${origin}/index.html`);
  await booted(page);
  assert.equal(await page.evaluate(() => window.pokira.engine.scene.id), "title");
  assert.equal(await page.title(), "ろくろ工房");
  assert.deepEqual(requests.filter((request) => request.status !== 200), []);
  // The tab shows the built-in icon; an icon file starts with the reserved 0 and type 1.
  const icon = await page.evaluate(async () => {
    const response = await fetch(document.querySelector("link[rel=icon]").href);
    return [response.status, [...new Uint8Array(await response.arrayBuffer()).slice(0, 4)]];
  });
  assert.deepEqual(icon, [200, [0, 0, 1, 0]]);
  assert.ok(requests.some((request) => request.path === "/gamedata/project.json"));

  // Released: no HUD, no key help, no debug panel or report, and the check-build keys do nothing.
  for (const key of ["h", "g", "b", "t", "v", "a"]) await page.keyboard.press(key);
  assert.equal(await page.locator(".hud, .keys, .dbgpanel, .benchout").count(), 0);
  assert.deepEqual(await page.evaluate(() => [window.pokira.engine.showHotspots, window.pokira.engine.aligning, window.pokira.app.release]), [false, false, true]);
  assert.ok(!messages.some((text) => text.startsWith("Core 自己テスト")), "no self-check runs");

  // The title's opening talk holds the input lock for a while; presses on the start button go through once it has ended.
  const start = await pagePoint(page, 960, 602);
  const deadline = Date.now() + 30_000;
  while (!(await page.evaluate(() => window.pokira.engine.scene.id === "wheel" || window.pokira.engine.pendingSceneId === "wheel"))) {
    assert.ok(Date.now() < deadline, "a tap on the start button reaches the wheel");
    await page.mouse.click(start.x, start.y);
    await page.waitForTimeout(500);
  }
  await sceneIs(page, "wheel");

  // Requests the game raises are carried out while the tap that raised them is handled, as browsers ask.
  await page.evaluate(() => {
    window.pokira.engine.pendingFullscreen = true;
  });
  await page.mouse.click(5, 5);
  await page.waitForFunction(() => document.fullscreenElement === document.documentElement);
  await page.evaluate((url) => {
    window.pokira.engine.pendingOpenUrl = url;
  }, `${origin}/説明書.txt`);
  const [opened] = await Promise.all([context.waitForEvent("page"), page.mouse.click(5, 5)]);
  await opened.waitForLoadState();
  assert.equal(decodeURIComponent(opened.url()), `${origin}/説明書.txt`);
  await opened.close();

  // Quitting cannot close the tab: the game starts again from its title.
  await page.evaluate(() => {
    window.pokira.app.marker = "before quitting";
    window.pokira.engine.pendingQuit = true;
  });
  await page.waitForFunction(() => window.pokira?.app.marker === undefined && document.getElementById("status") === null);
  await sceneIs(page, "title");
  assert.deepEqual(errors, []);
  await context.close();
});
