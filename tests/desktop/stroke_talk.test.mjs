// A held stroke in the real window (WebKitGTK, real pointer actions) that opens a dialogue: the press
// ends there, the talk's first line stays up until a new press, and a press right after the last line
// acts at once. The game is the fixture beside these tests, played as an exported game.
import assert from "node:assert/strict";
import { copyFile, cp, mkdir, mkdtemp } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, test } from "node:test";

import { bootedPlayer } from "./player_boot.mjs";
import { pressAt } from "./pointer.mjs";
import { WebDriverSession } from "./webdriver.mjs";
import { removeTestFolder } from "./test_folder.mjs";

const binary = process.env.POKIRA_PLAYER_BINARY;
const driver = process.env.WEBKIT_WEBDRIVER ?? "WebKitWebDriver";
const fixture = resolve(import.meta.dirname, "../fixtures/stroke_talk");

let home;
let session;

before(async () => {
  assert.ok(binary, "POKIRA_PLAYER_BINARY names the built executable");
  home = await mkdtemp(join(tmpdir(), "pokira-stroke-"));
  await mkdir(join(home, "game"));
  await copyFile(binary, join(home, "game", "StrokeTalk"));
  await cp(fixture, join(home, "game", "gamedata"), { recursive: true });
  session = await WebDriverSession.start({
    driver,
    binary: join(home, "game", "StrokeTalk"),
    args: ["--automation"],
    env: { HOME: home, XDG_CONFIG_HOME: join(home, ".config"), XDG_CACHE_HOME: join(home, ".cache"), POKIRA_WEBROOT: "" },
  });
});

after(async () => {
  await session?.stop();
  if (home) await removeTestFolder(home);
});

// A virtual point of the game in the page's pixels.
function at(x, y) {
  return session.execute(
    `const { app, engine } = window.pokira;
     const fit = engine.screenFit(app.surface);
     const ratio = window.devicePixelRatio || 1;
     return { x: Math.round((fit.padX + arguments[0] * fit.scale) / ratio), y: Math.round((fit.padY + arguments[1] * fit.scale) / ratio) };`,
    [x, y],
  );
}

function talk() {
  return session.execute(`const { engine } = window.pokira;
    return { active: engine.actions.dialogueActive, shown: [...engine.actions.active.bubbles.values()].map((bubble) => bubble.text), status: engine.statusLine, gauge: engine.world.gauge("g") };`);
}

test("a held stroke never moves on the dialogue it opens", async () => {
  assert.equal((await bootedPlayer(session)).title, "なでると話す");
  await session.waitFor(`return window.pokira.app.frames > 3 && !document.getElementById("status") ? true : null`, Boolean);
  const left = await at(100, 350);
  const right = await at(450, 350);
  const strokes = [];
  for (let i = 1; i <= 12; i++) {
    const to = i % 2 === 1 ? right : left;
    strokes.push({ type: "pointerMove", origin: "viewport", x: to.x, y: to.y, duration: 120 });
  }
  await session.command("POST", "/actions", {
    actions: [{ type: "pointer", id: "mouse", parameters: { pointerType: "mouse" }, actions: [
      { type: "pointerMove", origin: "viewport", x: left.x, y: left.y, duration: 0 },
      { type: "pointerDown", button: 0 },
      ...strokes,
      { type: "pointerUp", button: 0 },
    ] }],
  });
  const held = await session.waitFor(`return window.pokira.engine.actions.dialogueActive ? true : null`, Boolean).then(talk);
  assert.deepEqual(held.shown, ["一行目"]);
  assert.doesNotMatch(held.status, /操作不可/);

  const elsewhere = await at(600, 100);
  await pressAt(session, elsewhere.x, elsewhere.y);
  assert.deepEqual((await talk()).shown, ["二行目"]);
  await pressAt(session, elsewhere.x, elsewhere.y);
  const ended = await talk();
  assert.equal(ended.active, false);
  assert.doesNotMatch(ended.status, /操作不可/);
  const bell = await at(100, 75);
  await pressAt(session, bell.x, bell.y);
  assert.equal((await talk()).gauge, ended.gauge + 100);
});
