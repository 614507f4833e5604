// A project save is one unit: the real host is killed at several points of a save of a large
// multi-file project, and the next open names the files that hold the new text, offers the journal and
// restores exactly what it held. A scene file that holds no scene keeps every other scene in its own
// file. A page too busy to answer a close keeps the window open; a second close waits for the journal.
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { watch } from "node:fs";
import { access, cp, copyFile, mkdir, mkdtemp, readFile, readdir, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { promisify } from "node:util";
import { after, before, test } from "node:test";

import { WebDriverSession } from "./webdriver.mjs";
import { removeTestFolder } from "./test_folder.mjs";

const binary = process.env.POKIRA_PLAYER_BINARY;
const driver = process.env.WEBKIT_WEBDRIVER ?? "WebKitWebDriver";
const sample = resolve(import.meta.dirname, "../../sample");
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const exists = (file) => access(file).then(() => true, () => false);

let root;
let env;
let player;

before(async () => {
  assert.ok(binary, "POKIRA_PLAYER_BINARY names the built executable");
  root = await mkdtemp(join(tmpdir(), "pokira-save-"));
  const home = join(root, "home");
  env = { HOME: home, XDG_CONFIG_HOME: join(home, ".config"), XDG_CACHE_HOME: join(home, ".cache"), POKIRA_WEBROOT: "", POKIRA_PLAYER: "" };
  await mkdir(join(root, "studio"));
  player = join(root, "studio", "pokira-player");
  await copyFile(binary, player);
});

after(async () => {
  if (root) await removeTestFolder(root);
});

async function open(project) {
  const session = await WebDriverSession.start({ driver, binary: player, args: ["--automation", project], env });
  await session.waitFor(`return window.pokira && window.pokira.studio && document.querySelector(".editor") ? true : null`, Boolean, 60_000);
  return session;
}

function question(session) {
  return session.waitFor(`const box = document.querySelector(".question");
    return box ? { title: box.querySelector("h2").textContent, body: box.querySelector(".question-body").textContent,
      choices: [...box.querySelectorAll("button")].map((button) => button.textContent) } : null`, (value) => value !== null, 30_000);
}

// Presses, with a real pointer at its drawn middle, the button whose text is text.
async function press(session, text) {
  const at = await session.waitFor(
    `const button = [...document.querySelectorAll("button")].find((each) => each.textContent.trim() === ${JSON.stringify(text)});
     if (!button) return null;
     const box = button.getBoundingClientRect();
     return { x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2) };`,
    (value) => value !== null,
  );
  await session.command("POST", "/actions", {
    actions: [{
      type: "pointer", id: "mouse", parameters: { pointerType: "mouse" },
      actions: [
        { type: "pointerMove", origin: "viewport", x: at.x, y: at.y, duration: 0 },
        { type: "pointerDown", button: 0 },
        { type: "pointerUp", button: 0 },
      ],
    }],
  });
}

// Ctrl+S as the keyboard sends it, with nothing focused that would take the keys.
async function pressSave(session) {
  await session.execute(`document.activeElement?.blur(); return true;`);
  await session.command("POST", "/actions", {
    actions: [{
      type: "key", id: "keyboard",
      actions: [{ type: "keyDown", value: "\uE009" }, { type: "keyDown", value: "s" }, { type: "keyUp", value: "s" }, { type: "keyUp", value: "\uE009" }],
    }],
  });
}

// A window manager's close request to the host's window, which reaches it however busy its page is.
const windowManagerClose = (pid) => promisify(execFile)("python3", [join(import.meta.dirname, "window_manager_close.py"), String(pid)]);

// The host the driver started: the driver's child process.
async function hostPid(session) {
  const driverPid = session.driverProcess.pid;
  for (const task of await readdir(`/proc/${driverPid}/task`)) {
    const children = (await readFile(`/proc/${driverPid}/task/${task}/children`, "utf8")).trim();
    if (children) return Number(children.split(/\s+/)[0]);
  }
  throw new Error("the driver started no host");
}

const sceneFiles = ["scenes/title.json", "scenes/wheel.json", "scenes/paint.json", "scenes/kiln.json"];

// The sample with its scenes made large enough that a save is caught while it writes them.
async function largeProject(name) {
  const project = join(root, name);
  await cp(sample, project, { recursive: true });
  for (const file of sceneFiles) {
    const scene = JSON.parse(await readFile(join(project, file), "utf8"));
    scene.notes = "覚え書き".repeat(300_000);
    await writeFile(join(project, file), JSON.stringify(scene));
  }
  return project;
}

for (const killAfter of [0, 1, 3]) {
  test(`a host killed when ${killAfter} of ${sceneFiles.length} scene files were saved: the next open names them and restores the journal exactly`, async () => {
    const project = await largeProject(`killed-${killAfter}`);
    let studio = await open(project);
    let expected;
    try {
      await studio.execute(`const { studio } = window.pokira;
        studio.edit("シーン名を変更", () => studio.scenes.forEach((scene, index) => { scene.title = "保存の試験 " + index; }));`);
      const journal = join(project, ".pokira", "recovery", "journal.json");
      for (const until = Date.now() + 20_000; !(await exists(journal)) && Date.now() < until;) await sleep(100);
      assert.equal(await exists(journal), true, "the edit was journalled");
      expected = await studio.execute(`return window.pokira.studio.serialize()`);

      // The kill comes from file-system events, the moment the save's marker and then the given number
      // of scene files have been put in place.
      const pid = await hostPid(studio);
      const caught = new Promise((resolve) => {
        let markerSeen = false;
        let renamed = 0;
        const watchers = [];
        const maybeKill = () => {
          if (!markerSeen || renamed < killAfter) return;
          process.kill(pid, "SIGKILL");
          watchers.forEach((watcher) => watcher.close());
          resolve(true);
        };
        watchers.push(watch(join(project, ".pokira", "recovery"), (_event, name) => {
          if (name === "saving.json") markerSeen = true;
          maybeKill();
        }));
        watchers.push(watch(join(project, "scenes"), (_event, name) => {
          if (sceneFiles.includes(`scenes/${name}`)) renamed++;
          maybeKill();
        }));
        setTimeout(() => {
          watchers.forEach((watcher) => watcher.close());
          resolve(false);
        }, 30_000);
      });
      // The host may be gone before it answers.
      await pressSave(studio).catch(() => {});
      assert.equal(await caught, true, "the save was caught while it wrote");
    } finally {
      await studio.stop().catch(() => {});
    }
    // In the order the save writes them: the scenes, then project.json.
    const [projectFile, ...scenes] = expected;
    const holdsNewText = [];
    for (const file of [...scenes, projectFile]) {
      if ((await readFile(join(project, file.path), "utf8")) === file.text) holdsNewText.push(file.path);
    }
    assert.ok(holdsNewText.filter((path) => path !== "project.json").length >= killAfter, JSON.stringify(holdsNewText));

    studio = await open(project);
    try {
      const shown = await question(studio);
      assert.equal(shown.title, "前回の保存が途中で終わっています");
      assert.match(shown.body, new RegExp(`新しい内容になったファイル: ${holdsNewText.length > 0 ? holdsNewText.join("、") : "なし"}\n`));
      assert.deepEqual(shown.choices, ["復元する", "破棄する"]);
      await press(studio, "復元する");
      const restored = await studio.execute(`return [window.pokira.studio.serialize(), window.pokira.studio.dirty]`);
      assert.deepEqual(restored[0].map((file) => file.path), expected.map((file) => file.path));
      assert.ok(restored[0].every((file, index) => file.text === expected[index].text), "the journal restores exactly");
      assert.equal(restored[1], true);
    } finally {
      await studio.stop().catch(() => {});
    }
  });
}

test("a scene file that holds null is reported, never written, and the other scenes save to their own files", async () => {
  const project = join(root, "null-scene");
  await cp(sample, project, { recursive: true });
  await writeFile(join(project, "scenes", "title.json"), "null");
  const studio = await open(project);
  try {
    const issues = await studio.waitFor(`const issues = window.pokira.studio.issues;
      return issues.length > 0 ? issues.filter((issue) => issue.level === "error").map((issue) => issue.where) : null`, (value) => value !== null);
    assert.ok(issues.includes("scenes/title.json"), JSON.stringify(issues));
    await studio.execute(`const { studio } = window.pokira;
      studio.edit("シーン名を変更", () => studio.scenes.forEach((scene) => { scene.title = scene.id + " 保存済み"; }));`);
    await pressSave(studio);
    await studio.waitFor(`return window.pokira.studio.dirty ? null : true`, Boolean);
  } finally {
    await studio.stop().catch(() => {});
  }
  assert.equal(await readFile(join(project, "scenes", "title.json"), "utf8"), "null");
  for (const id of ["wheel", "paint", "kiln"]) {
    const scene = JSON.parse(await readFile(join(project, "scenes", `${id}.json`), "utf8"));
    assert.deepEqual([scene.id, scene.title], [id, `${id} 保存済み`]);
  }
  assert.deepEqual(JSON.parse(await readFile(join(project, "project.json"), "utf8")).scenes, sceneFiles);
});

test("closing while the page is busy keeps the window open with a note, and asks once the page answers", async () => {
  const project = join(root, "busy");
  await cp(sample, project, { recursive: true });
  const studio = await open(project);
  try {
    await studio.execute(`const { studio } = window.pokira;
      studio.edit("シーン名を変更", () => { studio.scenes[0].title = "閉じる前の変更"; });
      window.__pokira.invoke("window_close", {});
      setTimeout(() => { for (const until = Date.now() + 6000; Date.now() < until;); }, 0);
      return true;`);
    await sleep(7000);
    // Before, a page that did not answer within 3 s had its window closed and its edits lost.
    assert.deepEqual((await question(studio)).title, "保存されていない変更があります");
  } finally {
    await studio.stop().catch(() => {});
  }
});

test("a second close while the page is still busy closes once the unsaved edit is in the journal", async () => {
  const project = join(root, "busy-twice");
  await cp(sample, project, { recursive: true });
  const studio = await open(project);
  const pid = await hostPid(studio);
  const running = () => {
    try {
      process.kill(pid, 0);
      return true;
    } catch {
      return false;
    }
  };
  try {
    await studio.execute(`const { studio } = window.pokira;
      studio.edit("シーン名を変更", () => { studio.scenes[0].title = "閉じる前の変更"; });
      setTimeout(() => { for (const until = Date.now() + 8000; Date.now() < until;); }, 0);
      return true;`);
    await sleep(300);
    await windowManagerClose(pid);
    await sleep(4000);
    assert.equal(running(), true, "a page that cannot answer keeps its window");
    await windowManagerClose(pid);
    for (const until = Date.now() + 30_000; running() && Date.now() < until;) await sleep(100);
    assert.equal(running(), false, "the second close closed the window");
  } finally {
    await studio.stop().catch(() => {});
  }
  const journal = JSON.parse(await readFile(join(project, ".pokira", "recovery", "journal.json"), "utf8"));
  assert.ok(journal.files.some((file) => file.text.includes("閉じる前の変更")), "the edit is in the journal");
});
