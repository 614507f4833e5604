// The author's build of the real pokira-player opens the studio: no project → the welcome screen → a
// folder opened through the (automated) native dialog → the editor; an edit is saved with Ctrl+S, and an
// export with unsaved edits saves first, shows its progress and result, and the exported game starts.
// Unsaved edits survive a window that went away without asking, and closing with unsaved edits asks.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { access, cp, copyFile, mkdir, mkdtemp, readFile, readdir } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, test } from "node:test";

import { bootedPlayer } from "./player_boot.mjs";
import { pressAt } from "./pointer.mjs";
import { WebDriverSession } from "./webdriver.mjs";
import { removeTestFolder } from "./test_folder.mjs";

const binary = process.env.POKIRA_PLAYER_BINARY;
const driver = process.env.WEBKIT_WEBDRIVER ?? "WebKitWebDriver";
const sample = resolve(import.meta.dirname, "../../sample");

let root;
let env;
let studio;
let project;

async function answer(kind, value) {
  assert.deepEqual(await studio.invoke("automation_queue_answer", { kind, value }), { value: null });
}

function editorShown(session) {
  return session.waitFor(`return window.pokira && window.pokira.studio && document.querySelector(".editor") ? true : null`, Boolean, 30_000);
}

// A press with the real pointer on the middle of the button as drawn, once it is there.
async function pressButton(text) {
  await studio.pressAt(`return [...document.querySelectorAll("button")].find((each) => each.textContent.trim() === arguments[0])`, [text], { timeoutMs: 30_000 });
  return true;
}

// A real key press through WebDriver's input source, so that the page sees what a keyboard sends.
async function pressCtrl(session, key) {
  await session.command("POST", "/actions", {
    actions: [{ type: "key", id: "keyboard", actions: [
      { type: "keyDown", value: "\uE009" }, { type: "keyDown", value: key }, { type: "keyUp", value: key }, { type: "keyUp", value: "\uE009" },
    ] }],
  });
}

// A key without modifiers, pressed and released.
async function pressKey(session, key) {
  await session.command("POST", "/actions", {
    actions: [{ type: "key", id: "keyboard", actions: [{ type: "keyDown", value: key }, { type: "keyUp", value: key }] }],
  });
}

before(async () => {
  assert.ok(binary, "POKIRA_PLAYER_BINARY names the built executable");
  root = await mkdtemp(join(tmpdir(), "pokira-studio-"));
  const home = join(root, "home");
  env = { HOME: home, XDG_CONFIG_HOME: join(home, ".config"), XDG_CACHE_HOME: join(home, ".cache"), POKIRA_WEBROOT: "", POKIRA_PLAYER: "" };
  await mkdir(join(root, "studio"));
  await copyFile(binary, join(root, "studio", "pokira-player"));
  project = join(root, "projects", "kiln");
  await cp(sample, project, { recursive: true });
  studio = await WebDriverSession.start({ driver, binary: join(root, "studio", "pokira-player"), args: ["--automation"], env });
});

after(async () => {
  await studio?.stop().catch(() => {});
  if (root) await removeTestFolder(root);
});

test("without a project the studio welcomes, and opening a folder brings up the editor on it", async () => {
  assert.equal(await studio.execute("return location.href"), "pokira://app/studio.html");
  const welcome = await studio.waitFor(`return document.querySelector(".welcome")?.innerText ?? null`, (text) => text !== null);
  assert.match(welcome, /編集するプロジェクトフォルダを選んでください。/);
  await answer("folder", project);
  assert.equal(await pressButton("フォルダを開く…"), true);
  await editorShown(studio);
  const shown = await studio.execute(`return {
    title: window.pokira.studio.project.meta.title,
    folder: document.querySelector(".status-bar .path").textContent,
    dirty: window.pokira.studio.dirty,
  }`);
  assert.deepEqual(shown, { title: "ろくろ工房", folder: `編集中: ${project}`, dirty: false });
  // The window's own title (the window manager's, not the page's) names the project now open.
  const windows = execFileSync("xwininfo", ["-root", "-tree"]).toString();
  assert.ok(windows.includes(`"Pokira Studio — ${project}"`), windows);
  await studio.waitFor(`return window.pokira.engine ? true : null`, Boolean);
});

test("an edit shows the unsaved marker, and Ctrl+S writes the file, keeps a backup and clears the marker", async () => {
  const before = await readFile(join(project, "project.json"), "utf8");
  const marker = await studio.execute(`
    window.pokira.studio.edit("題名を変更", () => { window.pokira.studio.project.meta.title = "窯の試験"; }, "project");
    return new Promise((done) => requestAnimationFrame(() => done(document.querySelector(".unsaved")?.textContent ?? null)));`);
  assert.equal(marker, "● 未保存");
  await studio.execute("document.activeElement?.blur(); document.body.focus();");
  await pressCtrl(studio, "s");
  await studio.waitFor(`return !window.pokira.studio.dirty && !document.querySelector(".unsaved") ? true : null`, Boolean);
  assert.equal(JSON.parse(await readFile(join(project, "project.json"), "utf8")).meta.title, "窯の試験");
  // One save, one backup run, holding every file it replaced.
  const backups = join(project, ".pokira", "backups");
  const runs = await readdir(backups);
  assert.equal(runs.length, 1, JSON.stringify(runs));
  const [run] = runs;
  assert.equal(await readFile(join(backups, run, "project.json"), "utf8"), before);
});

test("on a selected layer Ctrl+D duplicates and Delete deletes, each one step; Ctrl+F goes to the tree filter", async () => {
  const layers = () => studio.execute(`const { studio } = window.pokira;
    const selection = studio.selection;
    return { count: studio.windowById(selection.windowId).layers.length, undo: studio.undoDepth, selection };`);
  // The tree opens the tab and folds that hold the scene's first layer once it is selected; the press
  // on its row is then the author's.
  await studio.execute(`const { studio } = window.pokira;
    const window_ = studio.scene.windows.find((each) => each.layers.length > 0);
    studio.setSelection({ kind: "layer", windowId: window_.id, index: 0 });`);
  const row = await studio.waitFor(`const row = document.querySelector('.tree-row.selected[data-key^="lyr:"]');
    if (!row) return null;
    row.scrollIntoView({ block: "center" });
    const box = row.getBoundingClientRect();
    return { x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2) };`, Boolean);
  await pressAt(studio, row.x, row.y);
  await studio.waitFor(`return window.pokira.studio.selection?.kind === "layer" ? true : null`, Boolean);
  const before = await layers();
  await pressCtrl(studio, "d");
  const copied = await layers();
  assert.deepEqual([copied.count, copied.undo, copied.selection.index], [before.count + 1, before.undo + 1, before.selection.index + 1]);
  await answer("yesno", "yes");
  await pressKey(studio, "\uE017");
  await studio.waitFor(`return window.pokira.studio.undoDepth === arguments[0] ? true : null`, Boolean, 10_000, [before.undo + 2]);
  assert.equal((await layers()).count, before.count);
  await pressCtrl(studio, "f");
  await studio.waitFor(`return document.activeElement?.closest(".tree-filter") ? true : null`, Boolean);
  await studio.execute("document.activeElement?.blur()");
  await pressCtrl(studio, "z");
  await pressCtrl(studio, "z");
  assert.equal((await layers()).undo, before.undo);
});

test("export with unsaved edits saves first, shows its progress and result, and the exported game starts", async () => {
  await studio.execute(`
    window.__seen = [];
    new MutationObserver(() => {
      for (const selector of [".toast", ".veil-step"]) {
        const text = document.querySelector(selector)?.textContent;
        if (text && window.__seen[window.__seen.length - 1] !== text) window.__seen.push(text);
      }
    }).observe(document.body, { subtree: true, childList: true, characterData: true });
    const { studio } = window.pokira;
    studio.edit("シーン名を変更", () => { studio.scenes[0].title = "はじまり"; });`);
  await answer("folder", join(root, "check"));
  await studio.pressAt(`return document.querySelector('[aria-haspopup="menu"]')`);
  assert.equal(await pressButton("ゲームを書き出す（確認用・中身が見える）…"), true);
  const box = await studio.waitFor(`const box = document.querySelector(".message-box");
    return box ? { title: box.querySelector("h2").textContent, body: box.querySelector("pre").textContent } : null`, (value) => value !== null, 60_000);
  assert.equal(box.title, "書き出しました（確認用）");
  assert.match(box.body, new RegExp(`^場所: ${join(root, "check")}\n\n窯の試験\ngamedata/（\\d+件）\n説明書.txt\n`));
  const seen = await studio.execute("return window.__seen");
  const order = ["保存しています", "自動保存しました", "置き場所を選んでください", "できました"].map((text) => seen.indexOf(text));
  assert.ok(order.every((at, index) => at >= 0 && (index === 0 || at > order[index - 1])), JSON.stringify(seen));
  assert.match(seen[seen.length - 1], /^窯の試験 を書き出しました（確認用・データ\d+件・計\d+\.\dMB）$/);
  assert.equal(JSON.parse(await readFile(join(project, "scenes", "title.json"), "utf8")).title, "はじまり");
  assert.equal(await studio.execute("return document.querySelector('.veil') === null"), true);

  const game = await WebDriverSession.start({ driver, binary: join(root, "check", "窯の試験"), args: ["--automation"], env });
  try {
    assert.deepEqual(await bootedPlayer(game), { title: "窯の試験", scenes: 4 });
  } finally {
    await game.stop();
  }
});

test("the web export from the menu shows its progress, then the folder, the zip and how to serve them", async () => {
  await pressButton("閉じる");
  await studio.execute(`
    window.__webSeen = [];
    new MutationObserver(() => {
      for (const selector of [".toast", ".veil-step"]) {
        const text = document.querySelector(selector)?.textContent;
        if (text && window.__webSeen[window.__webSeen.length - 1] !== text) window.__webSeen.push(text);
      }
    }).observe(document.body, { subtree: true, childList: true, characterData: true });`);
  const folder = join(root, "web game $(1)");
  await answer("folder", folder);
  await studio.pressAt(`return document.querySelector('[aria-haspopup="menu"]')`);
  assert.equal(await pressButton("ゲームを書き出す（Web 版）…"), true);
  const box = await studio.waitFor(`const box = document.querySelector(".message-box");
    return box ? { title: box.querySelector("h2").textContent, body: box.querySelector("pre").textContent } : null`, (value) => value !== null, 60_000);
  assert.equal(box.title, "書き出しました（Web 版）");
  const escaped = (text) => text.replace(/[$()]/g, "\\$&");
  assert.match(box.body, new RegExp(`^場所: ${escaped(folder)}\n\nindex.html\nassets/（プレイヤー）\ngamedata/（\\d+件）\n説明書.txt\n\nzip: ${escaped(folder)}\\.zip（\\d+\\.\\dMB）\n\n`));
  assert.match(box.body, /HTTP で開いてください。/);
  assert.match(box.body, /誰でも読めます。/);
  const seen = await studio.execute("return window.__webSeen");
  const order = ["置き場所を選んでください", "プレイヤーを写しています", "zip にまとめています", "できました"].map((text) => seen.indexOf(text));
  assert.ok(order.every((at, index) => at >= 0 && (index === 0 || at > order[index - 1])), JSON.stringify(seen));
  const game = await studio.execute("const { meta } = window.pokira.studio.project; return (meta.exeName ?? '').trim() || meta.title");
  assert.match(seen[seen.length - 1], new RegExp(`^「${escaped(game)}」を書き出しました（Web 版・データ\\d+件・計\\d+\\.\\dMB）$`));
  assert.equal(await studio.execute("return document.querySelector('.veil') === null"), true);
  assert.deepEqual((await readdir(folder)).sort(), ["assets", "favicon.ico", "gamedata", "index.html", "説明書.txt"]);
  assert.ok((await readdir(root)).includes("web game $(1).zip"));
});

const journal = () => join(project, ".pokira", "recovery", "journal.json");
const exists = (file) => access(file).then(() => true, () => false);

// A session whose window has closed still has its driver running until it is stopped.
async function startStudio() {
  await studio?.stop().catch(() => {});
  studio = await WebDriverSession.start({ driver, binary: join(root, "studio", "pokira-player"), args: ["--automation"], env });
  await editorShown(studio);
}

function question(session) {
  return session.waitFor(`const box = document.querySelector(".question");
    return box ? { title: box.querySelector("h2").textContent, choices: [...box.querySelectorAll("button")].map((button) => button.textContent) } : null`, (value) => value !== null);
}

// A close as the window manager asks for it (the close button, Alt+F4): the host's delete event. It is
// asked for after the script has answered, since a window with nothing unsaved may go before the answer.
function requestClose(session) {
  return session.execute(`setTimeout(() => window.__pokira.invoke("window_close", {})); return true;`);
}

async function windowGone(session) {
  for (const until = Date.now() + 20_000; Date.now() < until;) {
    try {
      await session.title();
    } catch {
      return true;
    }
    await new Promise((done) => setTimeout(done, 200));
  }
  return false;
}

test("unsaved edits are journalled, and after the window went away without asking they are offered back", async () => {
  const saved = await readFile(join(project, "scenes", "title.json"), "utf8");
  await studio.execute(`const { studio } = window.pokira; studio.edit("シーン名を変更", () => { studio.scenes[0].title = "復元の試験"; });`);
  for (const until = Date.now() + 15_000; !(await exists(journal())) && Date.now() < until;) await new Promise((done) => setTimeout(done, 200));
  assert.equal(await exists(journal()), true);
  assert.equal(await readFile(join(project, "scenes", "title.json"), "utf8"), saved, "the project's own file is untouched");
  await pressButton("閉じる");
  // Looking at what a save would write saves nothing: the edits stay unsaved and journalled.
  await studio.pressAt(`return document.querySelector('[aria-haspopup="menu"]')`);
  await pressButton("保存される内容を見る");
  const view = await studio.waitFor(`return document.querySelector(".message-box pre")?.textContent ?? null`, (text) => text !== null);
  assert.match(view, /"title": "復元の試験"/);
  await pressButton("閉じる");
  assert.deepEqual(await studio.execute(`return [window.pokira.studio.dirty, !!document.querySelector(".unsaved")]`), [true, true]);
  await new Promise((done) => setTimeout(done, 1_500));
  assert.equal(await exists(journal()), true, "the content view leaves the journal");
  // Ending the session destroys the window without a close request, as a crash would end the process.
  await startStudio();
  assert.deepEqual(await question(studio), { title: "保存されていない変更が残っています", choices: ["復元する", "破棄する"] });
  assert.equal(await pressButton("復元する"), true);
  assert.deepEqual(await studio.execute(`return [window.pokira.studio.scenes[0].title, window.pokira.studio.dirty, window.pokira.studio.lastEdit]`),
    ["復元の試験", true, "保存されていない変更を復元"]);
  await studio.execute("document.activeElement?.blur();");
  await pressCtrl(studio, "s");
  await studio.waitFor(`return window.pokira.studio.dirty ? null : true`, Boolean);
  for (const until = Date.now() + 5_000; (await exists(journal())) && Date.now() < until;) await new Promise((done) => setTimeout(done, 100));
  assert.equal(await exists(journal()), false, "a save removes the journal");
  assert.equal(JSON.parse(await readFile(join(project, "scenes", "title.json"), "utf8")).title, "復元の試験");
});

test("closing with unsaved edits asks first: cancel keeps the window, close without saving loses only the edits", async () => {
  const saved = await readFile(join(project, "project.json"), "utf8");
  await studio.execute(`const { studio } = window.pokira; studio.edit("題名を変更", () => { studio.project.meta.title = "捨てる変更"; }, "project");`);
  await requestClose(studio);
  assert.deepEqual(await question(studio), { title: "保存されていない変更があります", choices: ["保存して閉じる", "保存せずに閉じる", "キャンセル"] });
  assert.equal(await pressButton("キャンセル"), true);
  assert.equal(await studio.execute(`return window.pokira.studio.dirty && !document.querySelector(".question")`), true);

  await requestClose(studio);
  await question(studio);
  await pressButton("保存せずに閉じる");
  assert.equal(await windowGone(studio), true);
  assert.equal(await readFile(join(project, "project.json"), "utf8"), saved);
  assert.equal(await exists(journal()), false);
});

test("with nothing unsaved the window closes at once", async () => {
  await startStudio();
  assert.equal(await studio.execute(`return window.pokira.studio.dirty`), false);
  await requestClose(studio);
  assert.equal(await windowGone(studio), true);
});
