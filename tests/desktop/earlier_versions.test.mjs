// "以前の版" in the real pokira-player under Xvfb: a gauge's maximum changed and saved, changed again, the
// backup run read as a line in the author's words, and that one item put back with a real press; the
// files on disk stay as saved until the next save; after an autosave, the version saved by hand put back.
// Then the history pane: a row five steps back pressed with the real pointer, and the newest row to come
// forward again.
import assert from "node:assert/strict";
import { cp, mkdtemp, readFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, test } from "node:test";

import { removeTestFolder } from "./test_folder.mjs";
import { WebDriverSession } from "./webdriver.mjs";

const binary = process.env.POKIRA_PLAYER_BINARY;
const driver = process.env.WEBKIT_WEBDRIVER ?? "WebKitWebDriver";
const repository = resolve(import.meta.dirname, "../..");

let root;
let project;
let session;

// Presses, with a real pointer at its drawn middle, the first element under selector whose text includes text.
const press = (selector, text = "") =>
  session.pressAt(`return [...document.querySelectorAll(arguments[0])].find((candidate) => candidate.textContent.includes(arguments[1]))`, [selector, text], { timeoutMs: 20_000 });

const setWaterMax = (max) =>
  session.execute(`const { studio } = window.pokira;
    studio.edit("最大", () => { studio.project.gauges.find((gauge) => gauge.id === "water").max = arguments[0]; }, "project");`, [max]);
const waterMax = () => session.execute(`return window.pokira.studio.project.gauges.find((gauge) => gauge.id === "water").max`);
const savedWaterMax = async () => JSON.parse(await readFile(join(project, "project.json"), "utf8")).gauges.find((gauge) => gauge.id === "water").max;

before(async () => {
  assert.ok(binary, "POKIRA_PLAYER_BINARY names the built executable");
  root = await mkdtemp(join(tmpdir(), "pokira-versions-"));
  project = join(root, "project");
  await cp(join(repository, "sample"), project, { recursive: true });
  const home = join(root, "home");
  session = await WebDriverSession.start({
    driver,
    binary,
    args: ["--automation", project],
    env: { HOME: home, XDG_CONFIG_HOME: join(home, ".config"), XDG_CACHE_HOME: join(home, ".cache"), POKIRA_WEBROOT: "" },
  });
  await session.waitFor(`return window.pokira?.studio.loaded === true;`, (loaded) => loaded === true);
});

after(async () => {
  await session?.stop();
  if (root) await removeTestFolder(root);
});

test("a saved change is read back from the earlier version and one item of it restored", async () => {
  await setWaterMax(120);
  await press(".top-bar button.primary", "保存");
  await session.waitFor(`return window.pokira.studio.dirty ? null : true`, Boolean);
  assert.equal(await savedWaterMax(), 120);
  await setWaterMax(130);

  await press(".top-bar button[title='その他の操作']");
  await press(".menu-item", "以前の版");
  await press(".version-runs .search-hit", "の保存の前");
  await session.waitFor(
    `return [...document.querySelectorAll(".version-lines li span")].some((line) => line.textContent === "ゲージ「水分」: 最大 100 → 130") || null`,
    Boolean,
  );
  const undoBefore = await session.execute(`return window.pokira.studio.undoDepth`);
  await press(".version-lines li", "ゲージ「水分」: 最大 100 → 130");
  await press(".version-lines li button", "戻す");
  await session.waitFor(`return window.pokira.studio.project.gauges.find((gauge) => gauge.id === "water").max === 100 || null`, Boolean);
  assert.equal(await session.execute(`return window.pokira.studio.undoDepth`), undoBefore + 1);
  assert.equal(await savedWaterMax(), 120, "nothing is written before a save");

  await session.execute(`window.pokira.studio.undo()`);
  assert.equal(await waterMax(), 130);
});

test("after an autosave, the version last saved by hand comes back as one step", async () => {
  await setWaterMax(120);
  await press(".top-bar button.primary", "保存");
  await session.waitFor(`return window.pokira.studio.dirty ? null : true`, Boolean);
  await setWaterMax(150);
  const saved = await session.executeAsync(`const done = arguments[arguments.length - 1];
    window.pokira.app.saver.save(true).then(done, (error) => done(String(error)));`);
  assert.equal(saved, true);
  assert.equal(await savedWaterMax(), 150);
  await setWaterMax(160);

  // The pane is still open on the run the first test read: back to the list, which the saves refreshed.
  await press(".versions-head button", "一覧");
  await press(".versions-hand-saved button", "最後に保存した版に戻す");
  await session.waitFor(`return window.pokira.studio.project.gauges.find((gauge) => gauge.id === "water").max === 120 || null`, Boolean);
  assert.equal(await session.execute(`return window.pokira.studio.lastEdit`), "最後に保存した版に戻す");
  assert.equal(await savedWaterMax(), 150, "nothing is written before a save");
});

test("a row of the history pane five steps back undoes to it, and the newest row redoes", async () => {
  const maxima = [141, 142, 143, 144, 145, 146];
  for (const max of maxima) await setWaterMax(max);
  const depth = await session.execute(`return window.pokira.studio.undoDepth`);
  await press(".top-bar button[title='その他の操作']");
  await press(".menu-item", "作業の履歴");
  await press(`.history-row[data-step="${depth - 5}"] button`);
  await session.waitFor(`return window.pokira.studio.undoDepth === ${depth - 5} || null`, Boolean);
  assert.equal(await waterMax(), 141);
  assert.equal(await session.execute(`return document.querySelectorAll(".history-row.undone").length`), 5);
  await press(`.history-row[data-step="${depth}"] button`);
  await session.waitFor(`return window.pokira.studio.undoDepth === ${depth} || null`, Boolean);
  assert.equal(await waterMax(), 146);
});
