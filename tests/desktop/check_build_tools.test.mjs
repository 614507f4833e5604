// A check build in the real desktop window: the HUD waits for H, the start-up self-check has passed, the
// benchmark started on B saves its report beside the executable through the host, and WebKitGTK draws
// labels centred as Chromium does.
import assert from "node:assert/strict";
import { copyFile, cp, mkdir, mkdtemp, readFile } from "node:fs/promises";
import { readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { bootedPlayer } from "./player_boot.mjs";
import { WebDriverSession } from "./webdriver.mjs";
import { removeTestFolder } from "./test_folder.mjs";

const binary = process.env.POKIRA_PLAYER_BINARY;
const driver = process.env.WEBKIT_WEBDRIVER ?? "WebKitWebDriver";
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

let root;
let session;

before(async () => {
  assert.ok(binary, "POKIRA_PLAYER_BINARY names the built executable");
  root = await mkdtemp(join(tmpdir(), "pokira-check-build-"));
  const home = join(root, "home");
  // A copy of its own, under a game's name so that it opens the player page, keeps the report and any
  // last_project.txt inside the test's folder.
  await mkdir(join(root, "player"));
  await copyFile(binary, join(root, "player", "SampleGame"));
  await cp(new URL("../../sample", import.meta.url), join(root, "player", "gamedata"), { recursive: true });
  session = await WebDriverSession.start({
    driver,
    binary: join(root, "player", "SampleGame"),
    args: ["--automation"],
    env: { HOME: home, XDG_CONFIG_HOME: join(home, ".config"), XDG_CACHE_HOME: join(home, ".cache"), POKIRA_WEBROOT: "" },
  });
});

after(async () => {
  await session?.stop();
  if (root) await removeTestFolder(root);
});

async function readWhenWritten(file, timeoutMs) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    try {
      return await readFile(file, "utf8");
    } catch (error) {
      if (error.code !== "ENOENT" || Date.now() > until) throw error;
      await sleep(250);
    }
  }
}

test("a check build keeps the HUD hidden until H and passes its start-up self-check", async () => {
  assert.deepEqual(await bootedPlayer(session), { title: "ろくろ工房", scenes: 4 });
  const tools = await session.waitFor(
    `const hud = document.querySelector(".hud");
     const results = window.pokira.app.selfTest;
     return hud && results.length > 0
       ? { hudShown: !hud.hidden, release: window.pokira.app.release, failed: results.filter((r) => !r.pass).map((r) => r.name) }
       : null;`,
    (value) => value !== null,
  );
  assert.deepEqual(tools, { hudShown: false, release: false, failed: [] });
  await session.execute(`window.dispatchEvent(new KeyboardEvent("keydown", { key: "h" }));`);
  assert.equal(await session.execute(`return !document.querySelector(".hud").hidden;`), true);
});

test("labels are drawn with their ink centred", async () => {
  const probe = readFileSync(new URL("./ink_rows_probe.js", import.meta.url), "utf8");
  const offsets = await session.execute(`const app = window.pokira.app; return (${probe})(app.text, app.renderer.gl);`);
  const offCentre = Object.entries(offsets).filter(([, offset]) => offset === null || offset > 1);
  assert.deepEqual(offCentre, [], JSON.stringify(offsets));
});

test("the benchmark started on B saves its report through the host", async () => {
  await session.execute(`window.dispatchEvent(new KeyboardEvent("keydown", { key: "b" }));`);
  const report = await readWhenWritten(join(root, "player", "bench_result.txt"), 90_000);
  for (const heading of ["倍率", "レイヤー", "fps", "判定"]) assert.ok(report.includes(heading), heading);
});
