// "スマホで試す" in the real pokira-player under Xvfb: the box's button pressed with a real pointer,
// Chromium with touch emulation playing the served game on 127.0.0.1, an edit in the studio arriving
// on the "phone", the server's refusals, and nothing listening once the box is closed.
import assert from "node:assert/strict";
import { cp, mkdtemp, writeFile } from "node:fs/promises";
import { request as httpRequest } from "node:http";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, test } from "node:test";

import { chromium } from "playwright-core";

import { pressAt as pressPoint } from "./pointer.mjs";
import { removeTestFolder } from "./test_folder.mjs";
import { WebDriverSession } from "./webdriver.mjs";

const binary = process.env.POKIRA_PLAYER_BINARY;
const driver = process.env.WEBKIT_WEBDRIVER ?? "WebKitWebDriver";
const repository = resolve(import.meta.dirname, "../..");

let root;
let session;
let browser;

// Presses the element's drawn middle with the real pointer, once nothing else (a tooltip, a toast) is
// drawn over it.
async function pressAt(selector) {
  const at = await session.waitFor(
    `const element = document.querySelector(arguments[0]);
     const box = element?.getBoundingClientRect();
     if (!box) return null;
     const at = { x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2) };
     return element.contains(document.elementFromPoint(at.x, at.y)) ? at : null;`,
    Boolean,
    20_000,
    [selector],
  );
  await pressPoint(session, at.x, at.y);
}

// A request as sent, Host header and method included, to the server at url's address.
function raw(url, { path, method = "GET", host } = {}) {
  const target = new URL(url);
  return new Promise((done, fail) => {
    const sent = httpRequest(
      { host: target.hostname, port: target.port, path: path ?? target.pathname, method, headers: host ? { Host: host } : {} },
      (response) => {
        response.resume();
        response.on("end", () => done(response.statusCode));
      },
    );
    sent.on("error", fail);
    sent.end();
  });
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

async function touch(cdp, type, points) {
  await cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points.map(({ x, y }) => ({ x, y })) });
}

before(async () => {
  assert.ok(binary, "POKIRA_PLAYER_BINARY names the built executable");
  root = await mkdtemp(join(tmpdir(), "pokira-phone-"));
  const project = join(root, "project");
  await cp(join(repository, "sample"), project, { recursive: true });
  const home = join(root, "home");
  session = await WebDriverSession.start({
    driver,
    binary,
    args: ["--automation", project],
    env: { HOME: home, XDG_CONFIG_HOME: join(home, ".config"), XDG_CACHE_HOME: join(home, ".cache"), POKIRA_WEBROOT: "" },
  });
  await session.waitFor(`return window.pokira?.studio.loaded === true;`, (loaded) => loaded === true);
  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM_PATH ?? "/usr/bin/chromium",
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking", "--no-first-run"],
  });
});

after(async () => {
  await browser?.close();
  await session?.stop();
  if (root) await removeTestFolder(root);
});

test("the game being edited plays on a touch device, follows an edit, and stops with the box", async () => {
  await pressAt(".top-bar button[title^='編集中のゲームをスマホ']");
  const url = await session.waitFor(
    `const code = document.querySelector(".phone-box .phone-url code");
     return code && document.querySelector(".phone-box canvas.phone-qr") ? code.textContent : null;`,
    (value) => value !== null,
  );
  assert.match(url, /^http:\/\/127\.0\.0\.1:\d+\/[0-9a-f]{32}\/$/);
  const origin = new URL(url).origin;

  // Only the token opens anything; the server never writes, never answers for other names.
  const refusals = {
    "no token": await raw(url, { path: "/index.html" }),
    "a wrong token": await raw(url, { path: `/${"0".repeat(32)}/` }),
    "an encoded separator": await raw(url, { path: `${new URL(url).pathname}gamedata/..%2f..%2fproject.json` }),
    "a write": await raw(url, { method: "PUT" }),
    "another site's name": await raw(url, { host: "attacker.example" }),
    "the studio's journal": await raw(url, { path: `${new URL(url).pathname}gamedata/.pokira/recovery/journal.json` }),
    "the studio page": await raw(url, { path: `${new URL(url).pathname}studio.html` }),
  };
  assert.deepEqual(refusals, {
    "no token": 403, "a wrong token": 403, "an encoded separator": 400, "a write": 405,
    "another site's name": 421, "the studio's journal": 404, "the studio page": 404,
  });
  // The server's parser may fold dot segments before the token is looked at; either way nothing is served.
  assert.ok((await raw(url, { path: `${new URL(url).pathname}gamedata/%2e%2e/%2e%2e/etc/passwd` })) >= 400);
  assert.equal(await raw(url, { method: "HEAD" }), 200);

  // A file too large to read whole goes out in pieces from the open file, every byte of it.
  const big = Buffer.alloc(3 * 1024 * 1024 + 17, "a");
  big.write("end", big.length - 3);
  await writeFile(join(root, "project", "audio", "big.ogg"), big);
  const served = Buffer.from(await (await fetch(`${url}gamedata/audio/big.ogg`)).arrayBuffer());
  assert.equal(served.length, big.length);
  assert.ok(served.equals(big), "the streamed file arrives whole");

  const context = await browser.newContext({ viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await page.goto(url);
  await page.waitForFunction(() => window.pokira !== undefined && document.getElementById("status") === null && window.pokira.app.frames > 3);
  assert.equal(await page.evaluate(() => window.pokira.engine.scene.id), "title");

  // Taps on the start button go through once the title's opening talk has let go of the input.
  const start = await pagePoint(page, 960, 602);
  const deadline = Date.now() + 30_000;
  while (!(await page.evaluate(() => window.pokira.engine.scene.id === "wheel" || window.pokira.engine.pendingSceneId === "wheel"))) {
    assert.ok(Date.now() < deadline, "a tap on the start button reaches the wheel");
    await page.touchscreen.tap(start.x, start.y);
    await page.waitForTimeout(500);
  }
  await page.waitForFunction(() => window.pokira.engine.scene.id === "wheel" && !window.pokira.app.switching, null, { timeout: 20_000 });

  // A finger held on the clay centres it; strokes up and down then raise the pot.
  const cdp = await context.newCDPSession(page);
  const clay = await pagePoint(page, 960, 600);
  // The wheel opens with a talk; taps away from the clay read it to its end.
  const aside = await pagePoint(page, 200, 120);
  const busy = () => page.evaluate(() => window.pokira.engine.dialogueActive || window.pokira.engine.sceneBusy);
  const talkEnds = Date.now() + 60_000;
  for (let quiet = 0; quiet < 3; ) {
    assert.ok(Date.now() < talkEnds, "taps read the wheel's opening talk to its end");
    if (await busy()) {
      quiet = 0;
      await page.touchscreen.tap(aside.x, aside.y);
    } else {
      quiet++;
    }
    await page.waitForTimeout(400);
  }
  await touch(cdp, "touchStart", [clay]);
  await page.waitForTimeout(1100);
  await touch(cdp, "touchEnd", []);
  await page.waitForFunction(() => window.pokira.world.state("potStage") >= 1, null, { timeout: 10_000 });
  const formBefore = await page.evaluate(() => window.pokira.world.gauge("form"));
  await touch(cdp, "touchStart", [clay]);
  for (let step = 0; step < 24; step++) {
    await touch(cdp, "touchMove", [{ x: clay.x, y: clay.y + (step % 6 < 3 ? 1 : -1) * ((step % 3) + 1) * 25 }]);
    await page.waitForTimeout(30);
  }
  await touch(cdp, "touchEnd", []);
  await page.waitForFunction((before) => window.pokira.world.gauge("form") > before, formBefore, { timeout: 10_000 });

  // An edit in the studio, unsaved, reaches the running game without a reload; the values stay.
  const potStage = await page.evaluate(() => window.pokira.world.state("potStage"));
  await session.execute(`const { studio } = window.pokira;
    const index = studio.scenes.findIndex((scene) => scene.id === "wheel");
    studio.edit("シーン名", () => { studio.scenes[index].title = "ろくろ（試し）"; });`);
  await page.waitForFunction(() => window.pokira.engine.scene.title === "ろくろ（試し）", null, { timeout: 20_000 });
  assert.equal(await page.evaluate(() => window.pokira.world.state("potStage")), potStage);

  // The studio lists the device with its screen and frame times.
  const device = await session.waitFor(
    `const row = document.querySelector(".phone-devices li");
     return row && !row.textContent.includes("計測中") ? row.textContent : null;`,
    (value) => value !== null,
  );
  assert.match(device, /Chrome/);
  assert.match(device, /\d+\.\d ms/);

  // "最初から" starts the game again on the device.
  await page.evaluate(() => (window.pokira.app.marker = "before"));
  await pressAt(".phone-box .message-buttons button");
  await page.waitForFunction(() => window.pokira?.app.marker === undefined && window.pokira?.engine.scene.id === "title", null, { timeout: 20_000 });
  assert.deepEqual(errors, []);

  // Guessing the token over and over gets the guesser held off, and the box says so.
  const guesses = [];
  for (let i = 0; i < 30; i++) guesses.push(await raw(url, { path: `/${i.toString(16).padStart(32, "0")}/` }));
  assert.deepEqual([guesses[0], guesses.at(-1)], [403, 429]);
  assert.equal(await raw(url), 429, "the guesser's address is held off even with the token");
  const refusalNote = await session.waitFor(`return document.querySelector(".phone-refusals")?.textContent ?? null`, (value) => value !== null);
  assert.match(refusalNote, /断りました/);

  await pressAt(".phone-box header button");
  await session.waitFor(`return document.querySelector(".phone-box") ? null : true`, Boolean);
  await assert.rejects(fetch(`${origin}/`), "nothing listens once the box is closed");
  await context.close();
});
