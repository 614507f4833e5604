// Files another program changes in the project folder, picked up by the real studio with no button: a
// picture rewritten on disk reaches the preview, a scene file changed while nothing is unsaved is read
// again, and one changed while the studio holds unsaved edits asks which side to keep and loses neither.
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { cp, mkdtemp, readdir, readFile, writeFile } from "node:fs/promises";
import { existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, test } from "node:test";
import { promisify } from "node:util";

import { WebDriverSession } from "./webdriver.mjs";
import { removeTestFolder } from "./test_folder.mjs";

const binary = process.env.POKIRA_PLAYER_BINARY;
const driver = process.env.WEBKIT_WEBDRIVER ?? "WebKitWebDriver";
const sample = resolve(import.meta.dirname, "../../sample");
const WHEEL = 1;

let root;
let project;
let studio;

// Another program: the system's own copy command, not the test process writing the file itself.
const copyIn = (from, to) => promisify(execFile)("cp", [from, to]);

before(async () => {
  assert.ok(binary, "POKIRA_PLAYER_BINARY names the built executable");
  root = await mkdtemp(join(tmpdir(), "pokira-watch-"));
  const home = join(root, "home");
  project = join(root, "wheel");
  await cp(sample, project, { recursive: true });
  studio = await WebDriverSession.start({
    driver,
    binary,
    args: ["--automation", project],
    env: { HOME: home, XDG_CONFIG_HOME: join(home, ".config"), XDG_CACHE_HOME: join(home, ".cache"), POKIRA_WEBROOT: "" },
  });
  await studio.waitFor(`return window.pokira?.app?.preview.ready.value ? true : null`, Boolean, 30_000);
});

after(async () => {
  await studio?.stop();
  if (root) await removeTestFolder(root);
});

async function pressButton(text) {
  const at = await studio.waitFor(
    `const button = [...document.querySelectorAll("button")].find((each) => each.textContent.trim() === ${JSON.stringify(text)});
     if (!button) return null;
     const box = button.getBoundingClientRect();
     return { x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2) };`,
    Boolean,
  );
  await studio.command("POST", "/actions", {
    actions: [{ type: "pointer", id: "mouse", parameters: { pointerType: "mouse" }, actions: [
      { type: "pointerMove", origin: "viewport", x: at.x, y: at.y, duration: 0 },
      { type: "pointerDown", button: 0 },
      { type: "pointerUp", button: 0 },
    ] }],
  });
  await studio.command("DELETE", "/actions");
}

test("a picture rewritten by another program reaches the preview without any button", async () => {
  // The wheel scene's background replaced by the kiln's, which has another size.
  const kiln = JSON.parse(await readFile(join(project, "manifest.json"), "utf8")).find((record) => record.id === "kiln/bg");
  await studio.execute(`window.pokira.studio.selectScene(${WHEEL})`);
  await studio.waitFor(
    `const { app, studio } = window.pokira;
     return app.preview.engine.scene === studio.scene && !app.preview.switching ? true : null`,
    Boolean,
  );
  await copyIn(join(project, "assets/kiln/bg.png"), join(project, "assets/wheel/bucket.png"));
  const record = await studio.waitFor(
    `const record = window.pokira.app.preview.manifest.find((each) => each.id === "wheel/bucket");
     return record && record.w === ${kiln.w} && record.h === ${kiln.h} ? record : null`,
    Boolean,
  );
  assert.equal(record.src, "assets/wheel/bucket.png");
  // The preview's texture is the new picture, not the one it had.
  await studio.waitFor(`const texture = window.pokira.app.preview.textures.get("wheel/bucket");
    return texture && texture.entry.w === ${kiln.w} ? true : null`, Boolean);
});

test("the studio's own save is not taken for another program's change", async () => {
  await studio.execute(`window.pokira.studio.edit("題", () => { window.pokira.studio.project.meta.title = "自分の題"; })`);
  await studio.execute(`void window.pokira.app.saver.save()`);
  await studio.waitFor(`return window.pokira.studio.dirty === false ? true : null`, Boolean);
  // A page read again would have lost its undo history.
  await new Promise((resolve) => setTimeout(resolve, 1500));
  assert.equal(await studio.execute(`return window.pokira.studio.undoDepth`), 1);
});

test("a scene file changed while nothing is unsaved is read again", async () => {
  const file = join(project, "scenes/wheel.json");
  const scene = JSON.parse(await readFile(file, "utf8"));
  scene.title = "ろくろ（外で直した）";
  await writeFile(join(root, "wheel.json"), JSON.stringify(scene, null, 2) + "\n");
  await copyIn(join(root, "wheel.json"), file);
  await studio.waitFor(
    `return window.pokira?.studio?.loaded && window.pokira.studio.scenes[${WHEEL}].title === "ろくろ（外で直した）" ? true : null`,
    Boolean,
    30_000,
  );
});

test("a scene file changed while edits are unsaved asks, and the side not taken is kept as a backup", async () => {
  const file = join(project, "scenes/wheel.json");
  await studio.execute(`window.pokira.app.setAutosave(false)`);
  await studio.execute(`window.pokira.studio.selectScene(${WHEEL})`);
  await studio.execute(`window.pokira.studio.edit("題", () => { window.pokira.studio.scene.title = "ろくろ（Studio で直した）"; })`);
  const mine = await studio.execute(`return window.pokira.studio.serialize().find((each) => each.path === "scenes/wheel.json").text`);
  const scene = JSON.parse(await readFile(file, "utf8"));
  scene.title = "ろくろ（また外で直した）";
  const theirs = JSON.stringify(scene, null, 2) + "\n";
  await writeFile(join(root, "wheel.json"), theirs);
  await copyIn(join(root, "wheel.json"), file);

  await pressButton("ファイルの方を読み込む");
  await studio.waitFor(
    `return window.pokira?.studio?.loaded && window.pokira.studio.scenes[${WHEEL}].title === "ろくろ（また外で直した）" ? true : null`,
    Boolean,
    30_000,
  );
  assert.equal(await readFile(file, "utf8"), theirs);
  assert.ok((await keptVersions()).includes(mine), "the studio's version is among the backups");
});

test("keeping the studio's edits over a changed file writes them at the next save, the file's version kept as a backup", async () => {
  const file = join(project, "scenes/wheel.json");
  await studio.execute(`window.pokira.app.setAutosave(false)`);
  await studio.execute(`window.pokira.studio.selectScene(${WHEEL})`);
  await studio.execute(`window.pokira.studio.edit("題", () => { window.pokira.studio.scene.title = "ろくろ（やはり Studio で）"; })`);
  const scene = JSON.parse(await readFile(file, "utf8"));
  scene.title = "ろくろ（三度目の外）";
  const theirs = JSON.stringify(scene, null, 2) + "\n";
  await writeFile(join(root, "wheel.json"), theirs);
  await copyIn(join(root, "wheel.json"), file);

  await pressButton("自分の編集を残す");
  assert.deepEqual(await studio.execute(`const { studio } = window.pokira; return [studio.scenes[${WHEEL}].title, studio.dirty]`), ["ろくろ（やはり Studio で）", true]);
  await studio.execute(`void window.pokira.app.saver.save()`);
  await studio.waitFor(`return window.pokira.studio.dirty === false ? true : null`, Boolean);
  assert.equal(JSON.parse(await readFile(file, "utf8")).title, "ろくろ（やはり Studio で）");
  assert.ok((await keptVersions()).includes(theirs), "the other program's version is among the backups");
});

// Every backed-up version of the wheel scene, from all backup runs.
async function keptVersions() {
  const backups = join(project, ".pokira", "backups");
  const kept = [];
  for (const run of await readdir(backups)) {
    const backup = join(backups, run, "scenes/wheel.json");
    if (existsSync(backup)) kept.push(await readFile(backup, "utf8"));
  }
  return kept;
}
