// The real studio on a copy of the sample in a fresh home, opened through the welcome screen's
// (automated) folder dialog, ready once its preview runs.
import assert from "node:assert/strict";
import { cp, copyFile, mkdir, mkdtemp } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

import { WebDriverSession } from "./webdriver.mjs";

const sample = resolve(import.meta.dirname, "../../sample");

export async function studioOnSample(prefix) {
  const binary = process.env.POKIRA_PLAYER_BINARY;
  const driver = process.env.WEBKIT_WEBDRIVER ?? "WebKitWebDriver";
  assert.ok(binary, "POKIRA_PLAYER_BINARY names the built executable");
  const root = await mkdtemp(join(tmpdir(), prefix));
  const home = join(root, "home");
  const env = { HOME: home, XDG_CONFIG_HOME: join(home, ".config"), XDG_CACHE_HOME: join(home, ".cache"), POKIRA_WEBROOT: "", POKIRA_PLAYER: "" };
  await mkdir(join(root, "studio"));
  await copyFile(binary, join(root, "studio", "pokira-player"));
  const project = join(root, "projects", "kiln");
  await cp(sample, project, { recursive: true });
  const studio = await WebDriverSession.start({ driver, binary: join(root, "studio", "pokira-player"), args: ["--automation"], env });
  // Inside Xvfb's default 1280 × 1024 screen, so that every drawn button can be pressed.
  await studio.command("POST", "/window/rect", { x: 0, y: 0, width: 1280, height: 960 });
  const queued = await studio.invoke("automation_queue_answer", { kind: "folder", value: project });
  assert.deepEqual(queued, { value: null });
  await studio.pressAt(`return [...document.querySelectorAll(".welcome button")].find((each) => each.textContent.trim() === "フォルダを開く…")`, [], { timeoutMs: 30_000 });
  await studio.waitFor(`return window.pokira?.app?.preview.ready.value ? true : null`, Boolean, 30_000);
  return { root, project, studio };
}
