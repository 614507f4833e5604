// A check build in the real desktop window: the HUD is up, the start-up self-check has passed, and the
// automatic benchmark saves its report beside the executable through the host.
import assert from "node:assert/strict";
import { copyFile, mkdir, mkdtemp, readFile } from "node:fs/promises";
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

test("a check build shows the HUD and passes its start-up self-check", async () => {
  assert.deepEqual(await bootedPlayer(session), { title: "ろくろ工房", scenes: 4 });
  const tools = await session.waitFor(
    `const hud = document.querySelector(".hud");
     const results = window.pokira.app.selfTest;
     return hud && results.length > 0
       ? { hudShown: !hud.hidden, release: window.pokira.app.release, failed: results.filter((r) => !r.pass).map((r) => r.name) }
       : null;`,
    (value) => value !== null,
  );
  assert.deepEqual(tools, { hudShown: true, release: false, failed: [] });
});

test("the automatic benchmark saves its report through the host", async () => {
  const report = await readWhenWritten(join(root, "player", "bench_result.txt"), 90_000);
  for (const heading of ["倍率", "レイヤー", "fps", "判定"]) assert.ok(report.includes(heading), heading);
});
