// The real pokira-player under Xvfb, driven through WebKitWebDriver: it must show the player page
// from its built-in table, answer bridge calls and deliver host events.
import assert from "node:assert/strict";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { WebDriverSession } from "./webdriver.mjs";

const binary = process.env.POKIRA_PLAYER_BINARY;
const driver = process.env.WEBKIT_WEBDRIVER ?? "WebKitWebDriver";

let session;
let home;

before(async () => {
  assert.ok(binary, "POKIRA_PLAYER_BINARY names the built executable");
  // A fresh home keeps the run from reading or leaving any user state.
  home = await mkdtemp(join(tmpdir(), "pokira-smoke-"));
  session = await WebDriverSession.start({
    driver,
    binary,
    args: ["--automation"],
    env: { HOME: home, XDG_CONFIG_HOME: join(home, ".config"), XDG_CACHE_HOME: join(home, ".cache"), POKIRA_WEBROOT: "" },
  });
});

after(async () => {
  await session?.stop();
  if (home) await rm(home, { recursive: true, force: true });
});

test("the player page boots from the built-in table as far as the loader goes", async () => {
  assert.equal(await session.title(), "Pokira Player");
  assert.equal(await session.execute("return location.href"), "pokira://app/index.html");
  const status = await session.waitFor(
    "const s = document.getElementById('status'); return s ? { text: s.textContent, fatal: s.classList.contains('fatal') } : null",
    (value) => value && (value.fatal || value.text.includes("シーン")),
  );
  assert.deepEqual(status, { text: "ろくろ工房\nシーン 4 件", fatal: false });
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
    { value: null },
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
