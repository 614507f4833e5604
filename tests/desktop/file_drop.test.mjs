// Files dropped on the real studio window from outside: a stand-in file manager (drop-source) drags them
// through the X server's drag-and-drop protocol, so GTK and WebKitGTK deliver the drop as they deliver
// one from a file manager. Pictures dropped on the wheel scene's canvas become layers in one undo step,
// a picture dropped on a picture slot is assigned to it, and one dropped on a scene row of the tree goes
// into that scene's group. The drop goes to whatever window lies under the pointer, so this studio has an X
// screen of its own, away from the windows the other desktop tests open at the same time.
import assert from "node:assert/strict";
import { execFile, spawn } from "node:child_process";
import { cp, mkdir, mkdtemp, readdir, readFile, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, test } from "node:test";
import { promisify } from "node:util";
import { deflateSync } from "node:zlib";

import { WebDriverSession } from "./webdriver.mjs";
import { removeTestFolder } from "./test_folder.mjs";

const binary = process.env.POKIRA_PLAYER_BINARY;
const dropSource = process.env.POKIRA_DROP_SOURCE;
const driver = process.env.WEBKIT_WEBDRIVER ?? "WebKitWebDriver";
const sample = resolve(import.meta.dirname, "../../sample");
const shots = process.env.POKIRA_SHOTS;
const WHEEL = 1;

let root;
let project;
let studio;
let screen;
let display;

// A virtual screen of its own: Xvfb picks a free display number and writes it to the pipe it is given.
async function ownScreen() {
  const server = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1600x1000x24", "-nolisten", "tcp"], { stdio: ["ignore", "ignore", "ignore", "pipe"] });
  const number = await new Promise((resolve, reject) => {
    let text = "";
    server.stdio[3].on("data", (data) => {
      text += data;
      if (text.includes("\n")) resolve(text.trim());
    });
    server.on("exit", (code) => reject(new Error(`Xvfb ended with ${code}`)));
  });
  return { server, display: `:${number}` };
}

function crc32(bytes) {
  let crc = ~0;
  for (const byte of bytes) {
    crc ^= byte;
    for (let bit = 0; bit < 8; bit++) crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
  }
  return ~crc >>> 0;
}

function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, "ascii"), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

// A plain opaque picture of one colour.
function png(width, height, [r, g, b]) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 6, 0, 0, 0], 8);
  const rows = Buffer.alloc(height * (1 + width * 4));
  for (let y = 0; y < height; y++) for (let x = 0; x < width; x++) rows.set([r, g, b, 255], y * (1 + width * 4) + 1 + x * 4);
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk("IHDR", header), chunk("IDAT", deflateSync(rows)), chunk("IEND", Buffer.alloc(0))]);
}

// The page point given in client pixels, on the screen: without a window manager the window has no frame.
async function screenPoint(client) {
  const rect = await studio.command("GET", "/window/rect");
  return { x: Math.round(rect.x + client.x), y: Math.round(rect.y + client.y) };
}

let drags = 0;

// Runs the drop source with its arguments and lets go only once the page has seen the drag over the
// client point: the window system hands a loaded web process its drag messages late.
async function dragTo(client, args) {
  const release = join(root, `release-${++drags}`);
  await studio.execute(`window.__dragSeenAt = null;
    if (!window.__dragWatched) {
      window.__dragWatched = true;
      document.addEventListener("dragover", (event) => (window.__dragSeenAt = { x: event.clientX, y: event.clientY }), true);
    }`);
  const source = promisify(execFile)(dropSource, ["--release-when", release, ...args], { timeout: 60_000, env: { ...process.env, DISPLAY: display } });
  try {
    await studio.waitFor(
      `const seen = window.__dragSeenAt;
       return seen && Math.abs(seen.x - arguments[0].x) <= 2 && Math.abs(seen.y - arguments[0].y) <= 2 ? true : null`,
      Boolean,
      40_000,
      [client],
    );
  } finally {
    await writeFile(release, "");
  }
  await source;
}

async function drop(client, files) {
  const { x, y } = await screenPoint(client);
  await dragTo(client, [String(x), String(y), ...files]);
}

async function shot(name) {
  if (!shots) return;
  await mkdir(shots, { recursive: true });
  await writeFile(join(shots, name), Buffer.from(await studio.command("GET", "/screenshot"), "base64"));
}

before(async () => {
  assert.ok(binary, "POKIRA_PLAYER_BINARY names the built executable");
  assert.ok(dropSource, "POKIRA_DROP_SOURCE names the test's file manager");
  ({ server: screen, display } = await ownScreen());
  root = await mkdtemp(join(tmpdir(), "pokira-drop-"));
  const home = join(root, "home");
  project = join(root, "wheel");
  await cp(sample, project, { recursive: true });
  studio = await WebDriverSession.start({
    driver,
    binary,
    args: ["--automation", project],
    env: { DISPLAY: display, HOME: home, XDG_CONFIG_HOME: join(home, ".config"), XDG_CACHE_HOME: join(home, ".cache"), POKIRA_WEBROOT: "" },
  });
  await studio.waitFor(`return window.pokira?.app?.preview.ready.value ? true : null`, Boolean, 30_000);
  // Inside the virtual screen, so that every point of the window can be reached by the pointer.
  await studio.command("POST", "/window/rect", { x: 0, y: 0, width: 1260, height: 940 });
  await studio.execute(`window.pokira.studio.selectScene(${WHEEL})`);
  await studio.waitFor(
    `const { app, studio } = window.pokira;
     return app.preview.engine.scene === studio.scene && !app.preview.switching ? true : null`,
    Boolean,
  );
});

after(async () => {
  await studio?.stop();
  screen?.kill();
  if (root) await removeTestFolder(root);
});

test("three pictures dropped on the wheel scene's canvas become three layers in one undo step, the files in assets/wheel/", async () => {
  const downloads = join(root, "downloads");
  await mkdir(downloads);
  const files = [
    [join(downloads, "red dot.png"), png(240, 180, [220, 30, 30])],
    [join(downloads, "green.png"), png(200, 200, [30, 200, 60])],
    [join(downloads, "blue.png"), png(300, 100, [40, 60, 230])],
  ];
  for (const [path, bytes] of files) await writeFile(path, bytes);
  const before_ = await studio.execute(`return window.pokira.studio.undoDepth`);
  // The middle of the main window's canvas.
  const aim = await studio.execute(`const { app } = window.pokira;
    const box = app.preview.canvas.getBoundingClientRect();
    return { x: box.left + box.width * 0.45, y: box.top + box.height * 0.5 };`);
  await drop(aim, files.map(([path]) => path));

  const placed = await studio.waitFor(
    `const { studio } = window.pokira;
     const layers = studio.scene.windows.flatMap((window) => [window, ...(window.views ?? [])].flatMap((box) => box.layers.map((layer) => ({ window: window.id, ...layer }))));
     const dropped = layers.filter((layer) => (layer.variants[0] ?? "").match(/^wheel\\/(red_dot|green|blue)$/));
     return dropped.length === 3 ? { dropped, undo: studio.undoDepth, toast: window.pokira.app.toasts.current.value?.text } : null`,
    Boolean,
  );
  assert.deepEqual(
    placed.dropped.map((layer) => layer.variants[0]),
    ["wheel/red_dot", "wheel/green", "wheel/blue"],
  );
  assert.equal(new Set(placed.dropped.map((layer) => layer.window)).size, 1, "all in the window under the pointer");
  assert.equal(placed.undo, before_ + 1);
  assert.match(placed.toast, /^画像を3枚取り込みました/);
  for (const [source, bytes] of files) {
    const name = source.endsWith("red dot.png") ? "red_dot.png" : source.slice(downloads.length + 1);
    assert.deepEqual(await readFile(join(project, "assets/wheel", name)), bytes);
  }
  // Shown: the preview holds the three new pictures' textures.
  await studio.waitFor(
    `const { textures } = window.pokira.app.preview;
     return ["wheel/red_dot", "wheel/green", "wheel/blue"].every((id) => textures.get(id)) ? true : null`,
    Boolean,
  );
  await shot("dropped-layers.png");

  await studio.execute(`window.pokira.studio.undo()`);
  const left = await studio.execute(`return window.pokira.studio.scene.windows.flatMap((window) => [window, ...(window.views ?? [])]).flatMap((box) => box.layers).filter((layer) => String(layer.variants[0]).startsWith("wheel/green")).length`);
  assert.equal(left, 0);
});

test("a file that is no picture is refused with its name, and nothing of it is left in the project", async () => {
  const notes = join(root, "notes.png");
  await writeFile(notes, "just words");
  const aim = await studio.execute(`const box = window.pokira.app.preview.canvas.getBoundingClientRect();
    return { x: box.left + box.width * 0.5, y: box.top + box.height * 0.5 };`);
  await drop(aim, [notes]);
  const toast = await studio.waitFor(`return window.pokira.app.toasts.current.value?.text.includes("notes.png") ? window.pokira.app.toasts.current.value : null`, Boolean);
  assert.equal(toast.kind, "bad");
  assert.match(toast.text, /notes\.png: 画像として読めません/);
  assert.ok(!(await readdir(join(project, "assets/wheel"))).some((name) => name.startsWith("notes")));
});

// The centre of the element once the layout has settled: the same in two looks a little apart.
async function centreOf(selector) {
  for (;;) {
    const first = await centreNow(selector);
    await new Promise((resolve) => setTimeout(resolve, 300));
    const second = await centreNow(selector);
    if (first.x === second.x && first.y === second.y) return second;
  }
}

async function centreNow(selector) {
  const box = await studio.waitFor(
    `const element = document.querySelector(${JSON.stringify(selector)});
     if (!element) return null;
     element.scrollIntoView({ block: "center" });
     const box = element.getBoundingClientRect();
     return box.width > 0 ? { x: box.left + box.width / 2, y: box.top + box.height / 2 } : null;`,
    Boolean,
  );
  return box;
}

async function click({ x, y }) {
  await studio.command("POST", "/actions", {
    actions: [
      {
        type: "pointer",
        id: "mouse",
        parameters: { pointerType: "mouse" },
        actions: [
          { type: "pointerMove", origin: "viewport", x: Math.round(x), y: Math.round(y), duration: 0 },
          { type: "pointerDown", button: 0 },
          { type: "pointerUp", button: 0 },
        ],
      },
    ],
  });
  await studio.command("DELETE", "/actions");
}

test("a picture dropped into the picture picker opened from a layer's slot is taken in and assigned to that slot", async () => {
  await studio.execute(`window.pokira.studio.setSelection({ kind: "layer", windowId: "wheel_ruler", index: 0 })`);
  // A form still laying itself out on a loaded machine can move the slot between the look and the press.
  for (let attempt = 0; attempt < 3; attempt++) {
    await click(await centreOf(".variants .slot-value"));
    const open = await studio.waitFor(`return document.querySelector(".modal .picture-grid") ? true : null`, Boolean, 5_000).catch(() => false);
    if (open) break;
  }
  const picker = await centreOf(".modal .picture-grid");
  const floor = join(root, "new floor.png");
  await writeFile(floor, png(64, 64, [120, 90, 40]));
  await drop(picker, [floor]);
  const variant = await studio.waitFor(
    `const layer = window.pokira.studio.scene.windows.find((window) => window.id === "wheel_ruler").layers[0];
     return layer.variants[0] === "wheel/new_floor" && !document.querySelector(".modal") ? layer.variants[0] : null`,
    Boolean,
  );
  assert.equal(variant, "wheel/new_floor");
  assert.deepEqual(await readFile(join(project, "assets/wheel/new_floor.png")), png(64, 64, [120, 90, 40]));

  // Straight onto the slot in the inspector, with no picker open.
  const tile = join(root, "tile.png");
  await writeFile(tile, png(48, 48, [200, 200, 200]));
  await drop(await centreOf(".variants .slot-value"), [tile]);
  await studio.waitFor(
    `return window.pokira.studio.scene.windows.find((window) => window.id === "wheel_ruler").layers[0].variants[0] === "wheel/tile" ? true : null`,
    Boolean,
  );
});

// A 6 × 4 lossless WebP and a 6 × 4 JPEG, as a camera or a web page would give them.
const WEBP = "UklGRh4AAABXRUJQVlA4TBEAAAAvBcAAAAdQwIIUvP+BiOh/AAA=";
const JPEG =
  "/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAMCAgMCAgMDAwMEAwMEBQgFBQQEBQoHBwYIDAoMDAsKCwsNDhIQDQ4RDgsLEBYQERMUFRUVDA8XGBYUGBIUFRT/2wBDAQMEBAUEBQkFBQkUDQsNFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBT/wAARCAAEAAYDASIAAhEBAxEB/8QAHwAAAQUBAQEBAQEAAAAAAAAAAAECAwQFBgcICQoL/8QAtRAAAgEDAwIEAwUFBAQAAAF9AQIDAAQRBRIhMUEGE1FhByJxFDKBkaEII0KxwRVS0fAkM2JyggkKFhcYGRolJicoKSo0NTY3ODk6Q0RFRkdISUpTVFVWV1hZWmNkZWZnaGlqc3R1dnd4eXqDhIWGh4iJipKTlJWWl5iZmqKjpKWmp6ipqrKztLW2t7i5usLDxMXGx8jJytLT1NXW19jZ2uHi4+Tl5ufo6erx8vP09fb3+Pn6/8QAHwEAAwEBAQEBAQEBAQAAAAAAAAECAwQFBgcICQoL/8QAtREAAgECBAQDBAcFBAQAAQJ3AAECAxEEBSExBhJBUQdhcRMiMoEIFEKRobHBCSMzUvAVYnLRChYkNOEl8RcYGRomJygpKjU2Nzg5OkNERUZHSElKU1RVVldYWVpjZGVmZ2hpanN0dXZ3eHl6goOEhYaHiImKkpOUlZaXmJmaoqOkpaanqKmqsrO0tba3uLm6wsPExcbHyMnK0tPU1dbX2Nna4uPk5ebn6Onq8vP09fb3+Pn6/9oADAMBAAIRAxEAPwDsKKKK/lQ/pU//2Q==";

test("pictures dropped on another scene's row of the tree go into that scene's group, JPEG and WebP as PNG", async () => {
  const brush = join(root, "brush.png");
  await writeFile(brush, png(32, 32, [10, 10, 10]));
  await writeFile(join(root, "leaf.webp"), Buffer.from(WEBP, "base64"));
  await writeFile(join(root, "photo.jpg"), Buffer.from(JPEG, "base64"));
  await drop(await centreOf(`.tree-row[data-key="scene:2"]`), [brush, join(root, "leaf.webp"), join(root, "photo.jpg")]);
  const toast = await studio.waitFor(`const toast = window.pokira.app.toasts.current.value;
    return toast?.text.startsWith("画像を3枚取り込みました") ? toast.text : null`, Boolean);
  assert.match(toast, /「leaf\.webp」は PNG に変換して取り込みました/);
  assert.deepEqual(await readFile(join(project, "assets/paint/brush.png")), png(32, 32, [10, 10, 10]));
  for (const name of ["leaf", "photo"]) {
    const stored = await readFile(join(project, `assets/paint/${name}.png`));
    assert.deepEqual([stored.subarray(1, 4).toString("ascii"), stored.readUInt32BE(16), stored.readUInt32BE(20)], ["PNG", 6, 4], name);
  }
  const listed = await studio.execute(`return ["paint/brush", "paint/leaf", "paint/photo"].every((id) => window.pokira.app.preview.manifest.some((record) => record.id === id))`);
  assert.equal(listed, true);
});

test("the shelf lists the pictures by group with their uses, and one dragged from it onto the canvas becomes a layer", async () => {
  await click(await centreOf(`.pane-tab[role="tab"]:nth-of-type(2)`));
  const tile = await centreOf(`.shelf-picture[data-id="wheel/green"]`);
  const marks = await studio.execute(`return {
    groups: [...document.querySelectorAll(".shelf-group")].map((group) => group.dataset.group),
    unused: document.querySelector('.shelf-picture[data-id="wheel/green"]').classList.contains("unused"),
    used: document.querySelector('.shelf-picture[data-id="wheel/bg"] .shelf-uses').textContent,
  }`);
  assert.deepEqual(marks.groups, ["common", "kiln", "paint", "title", "wheel"]);
  // Its layer was undone above: nothing draws it now.
  assert.equal(marks.unused, true);
  assert.match(marks.used, /^\d+か所$/);
  await shot("picture-shelf.png");

  const before_ = await studio.execute(`return window.pokira.studio.undoDepth`);
  const aim = await studio.execute(`const box = window.pokira.app.preview.canvas.getBoundingClientRect();
    return { x: box.left + box.width * 0.3, y: box.top + box.height * 0.4 };`);
  const from = await screenPoint(tile);
  const to = await screenPoint(aim);
  await dragTo(aim, ["--pointer", String(from.x), String(from.y), String(to.x), String(to.y)]);
  const placed = await studio.waitFor(
    `const { studio } = window.pokira;
     const layers = studio.scene.windows.flatMap((window) => [window, ...(window.views ?? [])]).flatMap((box) => box.layers);
     return layers.some((layer) => layer.variants[0] === "wheel/green") ? studio.undoDepth : null`,
    Boolean,
  );
  assert.equal(placed, before_ + 1);
  await studio.waitFor(`return document.querySelector('.shelf-picture[data-id="wheel/green"]').classList.contains("unused") ? null : true`, Boolean);
});
