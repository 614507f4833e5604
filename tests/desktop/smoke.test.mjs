// The real pokira-player under Xvfb, driven through WebKitWebDriver: copied under a game's name beside
// a gamedata folder it must show the player page from its built-in table, play that game, answer
// bridge calls and deliver host events.
import assert from "node:assert/strict";
import { copyFile, cp, mkdir, mkdtemp } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { bootedPlayer } from "./player_boot.mjs";
import { WebDriverSession } from "./webdriver.mjs";
import { removeTestFolder } from "./test_folder.mjs";

const binary = process.env.POKIRA_PLAYER_BINARY;
const driver = process.env.WEBKIT_WEBDRIVER ?? "WebKitWebDriver";

let session;
let home;

before(async () => {
  assert.ok(binary, "POKIRA_PLAYER_BINARY names the built executable");
  // A fresh home keeps the run from reading or leaving any user state.
  home = await mkdtemp(join(tmpdir(), "pokira-smoke-"));
  // Under another name the executable is an exported game, which opens the player page.
  await mkdir(join(home, "game"));
  await copyFile(binary, join(home, "game", "SampleGame"));
  // An exported game plays its own data, never the built-in sample: the sample goes beside it as a
  // check build's data.
  await cp(new URL("../../sample", import.meta.url), join(home, "game", "gamedata"), { recursive: true });
  session = await WebDriverSession.start({
    driver,
    binary: join(home, "game", "SampleGame"),
    args: ["--automation"],
    env: { HOME: home, XDG_CONFIG_HOME: join(home, ".config"), XDG_CACHE_HOME: join(home, ".cache"), POKIRA_WEBROOT: "" },
  });
});

after(async () => {
  await session?.stop();
  if (home) await removeTestFolder(home);
});

test("the player page boots the game beside it to its first frames", async () => {
  assert.equal(await session.execute("return location.href"), "pokira://app/index.html");
  assert.deepEqual(await bootedPlayer(session), { title: "ろくろ工房", scenes: 4 });
  assert.equal(await session.title(), "ろくろ工房");
  // The boot ends by removing the status layer and starting the frame loop on the start scene.
  const running = await session.waitFor(
    `const handle = window.pokira;
     return !document.getElementById("status") && handle.app.frames > 2 ? { scene: handle.engine.scene.id, drawCalls: handle.app.renderer.stats.drawCalls > 0 } : null;`,
    (value) => value !== null,
  );
  assert.deepEqual(running, { scene: "title", drawCalls: true });
});

test("bridge calls resolve with results and reject with the host's text", async () => {
  const replies = await session.executeAsync(`
    const done = arguments[arguments.length - 1];
    const settle = (promise) => promise.then((value) => ({ value }), (error) => ({ error: error.message }));
    Promise.all([
      settle(window.__pokira.invoke("is_release", {})),
      settle(window.__pokira.invoke("external_assets_root", {})),
      settle(window.__pokira.invoke("no_such_command", {})),
      settle(window.__pokira.invoke("window_set_fullscreen", {})),
    ]).then(done);
  `);
  assert.deepEqual(replies, [
    { value: false },
    { value: join(home, "game", "gamedata") },
    { error: "不明なコマンドです: no_such_command" },
    { error: "window_set_fullscreen: 引数 on がありません" },
  ]);
});

test("a resize of the main window reaches the page as a host event", async () => {
  const event = await session.executeAsync(`
    const done = arguments[arguments.length - 1];
    const stop = window.__pokira.listen("window:resized", (size) => {
      if (size.width === 1200 && size.height === 760) { stop(); done(size); }
    });
    window.__pokira.invoke("window_set_size", { width: 1200, height: 760 }).catch((error) => done(error.message));
  `);
  assert.deepEqual(event, { width: 1200, height: 760 });
});
