// The bridge answers only the main frame of the host's own pages, and the main window stays on
// them: on the real pokira-player, frames of other origins are refused and write nothing, a
// navigation away is stopped (a followed web link opens in the browser instead), and a crashed
// web process is reloaded once with a message.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdir, mkdtemp, readFile, readdir, writeFile } from "node:fs/promises";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { WebDriverSession } from "./webdriver.mjs";
import { removeTestFolder } from "./test_folder.mjs";

const binary = process.env.POKIRA_PLAYER_BINARY;
const driver = process.env.WEBKIT_WEBDRIVER ?? "WebKitWebDriver";
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const elementKey = "element-6066-11e4-a52e-4f735466cecf";

let root;
let project;
let session;
let server;
let origin;
const served = [];

// What a frame gets when it posts to the message handler itself: without the bridge script it has
// no key, so it tries none and a guessed one.
const postFromFrame = `
  const done = arguments[arguments.length - 1];
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.pokira;
  const seen = { href: location.href, bridge: typeof window.__pokira, handler: Boolean(handler) };
  if (!handler) return done(seen);
  const args = { relPath: "from-frame.json", contents: "written by a frame" };
  Promise.all([
    handler.postMessage(JSON.stringify({ cmd: "save_project_file", args })),
    handler.postMessage(JSON.stringify({ key: "0123456789abcdef0123456789abcdef", cmd: "save_project_file", args })),
    handler.postMessage({ cmd: "save_project_file", args }),
  ]).then((replies) => done({ ...seen, replies: replies.map((reply) => JSON.parse(reply)) }),
          (error) => done({ ...seen, failed: String(error) }));`;

// Puts a new frame with the given attributes into the page and posts from inside it.
async function postFromNewFrame(attributes) {
  await session.executeAsync(
    `const done = arguments[arguments.length - 1];
     document.querySelectorAll("iframe").forEach((frame) => frame.remove());
     const frame = document.createElement("iframe");
     Object.assign(frame, arguments[0]);
     frame.addEventListener("load", () => done(true), { once: true });
     document.body.append(frame);
     // A frame of another origin is refused by the window's navigation rule and never loads.
     setTimeout(() => done(false), 1000);`,
    [attributes],
  );
  const frame = await session.command("POST", "/element", { using: "css selector", value: "iframe" });
  await session.command("POST", "/frame", { id: frame });
  try {
    return await session.executeAsync(postFromFrame);
  } finally {
    await session.command("POST", "/frame", { id: null });
  }
}

before(async () => {
  assert.ok(binary, "POKIRA_PLAYER_BINARY names the built executable");
  root = await mkdtemp(join(tmpdir(), "pokira-bridge-"));
  project = join(root, "project");
  await mkdir(join(project, "scenes"), { recursive: true });
  await writeFile(join(project, "project.json"), JSON.stringify({ meta: { title: "橋" } }));
  server = createServer((request, response) => {
    served.push(request.url);
    response.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
    response.end("<!doctype html><title>外のページ</title><p>外のページ</p>");
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  origin = `http://127.0.0.1:${server.address().port}`;
  const home = join(root, "home");
  session = await WebDriverSession.start({
    driver,
    binary,
    args: ["--automation", project],
    env: { HOME: home, XDG_CONFIG_HOME: join(home, ".config"), XDG_CACHE_HOME: join(home, ".cache"), POKIRA_WEBROOT: "" },
  });
  await session.waitFor("return Boolean(window.__pokira) && document.readyState === 'complete'", Boolean);
});

after(async () => {
  await session?.stop();
  server?.close();
  if (root) await removeTestFolder(root);
});

for (const [kind, attributes] of [
  ["an http", (address) => ({ src: `${address}/frame.html` })],
  ["a data:", () => ({ src: "data:text/html,<p>data frame</p>" })],
  ["a srcdoc", () => ({ srcdoc: "<p>srcdoc frame</p>" })],
]) {
  test(`${kind} frame cannot reach the bridge`, async () => {
    const seen = await postFromNewFrame(attributes(origin));
    assert.equal(seen.href, "about:blank", "the frame's own page never loads");
    assert.equal(seen.bridge, "undefined", "the bridge script is never put into a frame");
    if (seen.handler) {
      assert.deepEqual(seen.replies, [
        { ok: false, error: "このページからはホストの機能を使えません" },
        { ok: false, error: "このページからはホストの機能を使えません" },
        { ok: false, error: "このページからはホストの機能を使えません" },
      ], JSON.stringify(seen));
    }
    assert.ok(!served.includes("/frame.html"), "the frame's page was never fetched");
    assert.deepEqual((await readdir(project)).sort(), ["project.json", "scenes"], "nothing was written");
    assert.deepEqual(await session.invoke("is_release"), { value: false }, "the main frame is still answered");
  });
}

test("arguments that are not JSON data are rejected with the bridge's message instead of staying pending", async () => {
  const replies = await session.executeAsync(`
    const done = arguments[arguments.length - 1];
    let deep = "leaf";
    for (let level = 0; level < 100; level++) deep = { deep };
    const cycle = {};
    cycle.self = cycle;
    const cases = [
      { text: () => 1 },
      { text: Symbol("s") },
      { text: new WeakMap() },
      { text: document.body },
      { text: deep },
      { text: cycle },
      { text: NaN },
      { [Symbol("key")]: 1, text: "x" },
      { text: 10n },
    ];
    const settle = (promise) => promise.then((value) => ({ value }), (error) => ({ error: error.message }));
    Promise.all([
      ...cases.map((args) => settle(window.__pokira.invoke("dialog_message", args))),
      settle(window.__pokira.invoke("is_release", { unused: undefined, list: [1, "two", null, { three: true }] })),
    ]).then(done);
  `);
  assert.deepEqual(replies, [
    { error: "dialog_message: 引数は JSON のデータだけにしてください（function は渡せません）" },
    { error: "dialog_message: 引数は JSON のデータだけにしてください（symbol は渡せません）" },
    { error: "dialog_message: 引数は JSON のデータだけにしてください（WeakMap は渡せません）" },
    { error: "dialog_message: 引数は JSON のデータだけにしてください（HTMLBodyElement は渡せません）" },
    { error: "dialog_message: 引数の入れ子が深すぎます（64 段まで）" },
    { error: "dialog_message: 引数の入れ子が深すぎます（64 段まで）" },
    { error: "dialog_message: 数は有限の値だけを渡せます" },
    { error: "dialog_message: 引数に Symbol のキーは渡せません" },
    { error: "dialog_message: 引数は JSON のデータだけにしてください（bigint は渡せません）" },
    { value: false },
  ]);
  assert.deepEqual(await session.invoke("automation_shown_messages"), { value: [] }, "no refused call reached the host");
});

test("page hooks on serialisation never see the bridge key, so a same-origin frame has none to post with", async () => {
  const seen = await session.executeAsync(`
    const done = arguments[arguments.length - 1];
    const caught = [];
    const catchKey = function () { if (this && typeof this.key === "string") caught.push(this.key); return this; };
    Object.defineProperty(Object.prototype, "toJSON", { value: catchKey, configurable: true, writable: true });
    Object.defineProperty(Object.prototype, "key", {
      configurable: true,
      set(value) { caught.push(value); },
    });
    const settle = (promise) => promise.then((value) => ({ value }), (error) => ({ error: error.message }));
    settle(window.__pokira.invoke("is_release", {})).then((answer) => {
      delete Object.prototype.toJSON;
      delete Object.prototype.key;
      done({ answer, caught });
    });
  `);
  assert.deepEqual(seen.caught, [], "no hook saw the key");
  // The page's own toJSON made the arguments what it returned; the call still went through.
  assert.deepEqual(seen.answer, { value: false });

  // A frame of the page's own origin (about:blank inherits it).
  const posted = await postFromNewFrame({});
  await session.execute(`document.querySelectorAll("iframe").forEach((frame) => frame.remove());`);
  assert.equal(posted.bridge, "undefined", "the bridge script is never put into a frame");
  if (posted.handler) {
    for (const reply of posted.replies) assert.deepEqual(reply, { ok: false, error: "このページからはホストの機能を使えません" });
  }
  assert.deepEqual((await readdir(project)).sort(), ["project.json", "scenes"], "nothing was written");
});

test("the main window stays on its own pages and hands followed web links to the browser", async () => {
  const page = await session.execute("return location.href");
  await session.execute(`location.href = arguments[0];`, [`${origin}/away.html`]);
  await sleep(1000);
  assert.equal(await session.execute("return location.href"), page);
  assert.ok(!served.includes("/away.html"), "the page was never fetched");

  const link = await session.execute(
    `document.querySelectorAll("a.outside").forEach((link) => link.remove());
     const link = document.createElement("a");
     link.className = "outside";
     link.href = arguments[0];
     link.textContent = "外へ";
     Object.assign(link.style, { position: "fixed", left: "10px", top: "10px", zIndex: 99999, fontSize: "40px", background: "white" });
     document.body.append(link);
     return link;`,
    [`${origin}/link.html`],
  );
  await session.command("POST", `/element/${link[elementKey]}/click`, {});
  await sleep(1000);
  assert.equal(await session.execute("return location.href"), page);
  assert.deepEqual(await session.invoke("automation_opened_urls"), { value: [`${origin}/link.html`] });
  assert.ok(!served.includes("/link.html"));
  assert.deepEqual(await session.invoke("is_release"), { value: false }, "the bridge stays with the page");
});

// Without WebDriver, which ends its session when the page's process goes: the player runs on a web
// root of its own whose page records each of its loads as a file in the project.
test("a crashed web process is reloaded once and the host says what happened", async () => {
  const webroot = join(root, "webroot");
  await mkdir(webroot, { recursive: true });
  const page = `<!doctype html><meta charset="utf-8"><title>load</title><script>
    window.__pokira.invoke("save_project_file", { relPath: "loads/" + Date.now() + ".json", contents: "{}" });
  </script>`;
  for (const name of ["index.html", "studio.html"]) await writeFile(join(webroot, name), page);
  const home = join(root, "crash-home");
  const player = spawn(binary, ["--automation", project], {
    env: { ...process.env, HOME: home, XDG_CONFIG_HOME: join(home, ".config"), XDG_CACHE_HOME: join(home, ".cache"), POKIRA_WEBROOT: webroot },
    stdio: ["ignore", "ignore", "pipe"],
  });
  let said = "";
  player.stderr.on("data", (chunk) => { said += chunk; });
  const loads = async () => (await readdir(join(project, "loads")).catch(() => [])).length;
  const until = async (accept, what) => {
    for (let attempt = 0; !(await accept()); attempt++) {
      assert.ok(attempt < 300, `timed out waiting for ${what}; the player said: ${said}`);
      await sleep(100);
    }
  };
  try {
    await until(async () => (await loads()) === 1, "the first load");
    assert.equal(await killWebProcess(player.pid), "bwrap", "the pages run in the web process sandbox");
    await until(async () => (await loads()) === 2, "the reload");
    assert.match(said, /メッセージ: 表示の処理が異常終了しました。\nページを読み込み直しました。/);

    assert.ok(await killWebProcess(player.pid));
    await until(async () => said.includes("これ以上は読み込み直しません"), "the second message");
    await sleep(1000);
    assert.equal(await loads(), 2, "a second crash is not reloaded");
  } finally {
    player.kill();
  }
});

// Kills the web process that the player started; the result is the command of its parent. In the
// sandbox it runs below bubblewrap, so it is found among the player's descendants.
async function killWebProcess(playerPid) {
  for (let attempt = 0; attempt < 50; attempt++) {
    const processes = new Map();
    for (const name of await readdir("/proc")) {
      if (!/^\d+$/.test(name)) continue;
      const stat = await readFile(`/proc/${name}/stat`, "utf8").catch(() => "");
      const match = stat.match(/^\d+ \((.*)\) \S+ (\d+)/s);
      if (match) processes.set(Number(name), { command: match[1], parent: Number(match[2]) });
    }
    const descendsFromPlayer = (pid) => {
      for (let at = processes.get(pid)?.parent; at !== undefined && at > 1; at = processes.get(at)?.parent) {
        if (at === playerPid) return true;
      }
      return false;
    };
    for (const [pid, { command }] of processes) {
      if (command.startsWith("WebKitWebProces") && descendsFromPlayer(pid)) {
        process.kill(pid, "SIGKILL");
        return processes.get(processes.get(pid).parent)?.command;
      }
    }
    await sleep(100);
  }
  return undefined;
}
