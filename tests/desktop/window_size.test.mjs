// The studio's window on a laptop-sized screen (its own X server, 1366 × 768): it opens inside the
// screen, and a size the author gave it comes back on the next start.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { copyFile, mkdir, mkdtemp } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { WebDriverSession } from "./webdriver.mjs";
import { removeTestFolder } from "./test_folder.mjs";

const binary = process.env.POKIRA_PLAYER_BINARY;
const driver = process.env.WEBKIT_WEBDRIVER ?? "WebKitWebDriver";

let root;
let server;
let env;

// An X server of the given size on a free display, which it names once it is ready.
function startScreen(width, height) {
  const child = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", `${width}x${height}x24`, "-nolisten", "tcp"], {
    stdio: ["ignore", "ignore", "ignore", "pipe"],
  });
  return new Promise((resolve, reject) => {
    let text = "";
    child.stdio[3].on("data", (chunk) => {
      text += chunk;
      if (text.includes("\n")) resolve({ child, display: `:${text.trim()}` });
    });
    child.once("exit", (code) => reject(new Error(`Xvfb ended (${code})`)));
  });
}

async function studioWindow() {
  const session = await WebDriverSession.start({ driver, binary: join(root, "studio", "pokira-player"), args: ["--automation"], env });
  const size = await session.waitFor(`return document.querySelector(".welcome") ? { width: window.innerWidth, height: window.innerHeight } : null`, Boolean, 30_000);
  return { session, size };
}

before(async () => {
  assert.ok(binary, "POKIRA_PLAYER_BINARY names the built executable");
  root = await mkdtemp(join(tmpdir(), "pokira-window-"));
  const home = join(root, "home");
  await mkdir(join(root, "studio"));
  await copyFile(binary, join(root, "studio", "pokira-player"));
  server = await startScreen(1366, 768);
  env = { DISPLAY: server.display, HOME: home, XDG_CONFIG_HOME: join(home, ".config"), XDG_CACHE_HOME: join(home, ".cache"), POKIRA_WEBROOT: "", POKIRA_PLAYER: "" };
});

after(async () => {
  server?.child.kill();
  if (root) await removeTestFolder(root);
});

test("the studio opens within a small screen and at the size it last closed at", async () => {
  const first = await studioWindow();
  assert.deepEqual(first.size, { width: 1366, height: 768 });
  assert.deepEqual(await first.session.invoke("window_set_size", { width: 1200, height: 720 }), { value: null });
  await first.session.waitFor(`return window.innerWidth === 1200 && window.innerHeight === 720 ? true : null`, Boolean);
  await first.session.invoke("window_close");
  await first.session.stop().catch(() => {});

  const second = await studioWindow();
  try {
    assert.deepEqual(second.size, { width: 1200, height: 720 });
  } finally {
    await second.session.stop().catch(() => {});
  }
});
