// Play mode's recordings and snapshots in the real executable, pressed with real pointer actions in
// WebKitGTK: a play recorded from the start lands in the project's recordings/ folder through the host and
// in the project tree, a recording picked in the tree replays from the project as a check, a recording is
// renamed and deleted on disk, and a moment kept with "ここを保存" lives under .pokira/snapshots and starts
// play again.
import assert from "node:assert/strict";
import { cp, mkdtemp, readFile, readdir } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, test } from "node:test";

import { removeTestFolder } from "./test_folder.mjs";
import { WebDriverSession } from "./webdriver.mjs";

const binary = process.env.POKIRA_PLAYER_BINARY;
const driver = process.env.WEBKIT_WEBDRIVER ?? "WebKitWebDriver";
const sample = resolve(import.meta.dirname, "../../sample");

let root;
let project;
let studio;

async function pointerAt({ x, y }) {
  await studio.command("POST", "/actions", {
    actions: [{
      type: "pointer", id: "mouse", parameters: { pointerType: "mouse" },
      actions: [
        { type: "pointerMove", origin: "viewport", x, y, duration: 0 },
        { type: "pointerDown", button: 0 },
        { type: "pointerUp", button: 0 },
      ],
    }],
  });
}

// The centre of the first enabled button (or tab) whose text is `label`, inside `within` (a selector, or the
// row of the recording list that names a recording).
async function pressButton(label, within = "body") {
  const scope = within.recording
    ? `[...document.querySelectorAll(".recording-list li")].find((row) => row.querySelector(".recording-name")?.textContent === ${JSON.stringify(within.recording)})`
    : `document.querySelector(${JSON.stringify(within)})`;
  const at = await studio.waitFor(
    `const scope = ${scope};
     const button = scope && [...scope.querySelectorAll("button")].find((each) => each.textContent.trim() === ${JSON.stringify(label)} && !each.disabled);
     if (!button) return null;
     button.scrollIntoView({ block: "nearest" });
     const box = button.getBoundingClientRect();
     return { x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2) };`,
    (value) => value !== null,
    20_000,
  ).catch(() => assert.fail(`no enabled button "${label}" in ${JSON.stringify(within)}`));
  await pointerAt(at);
}

const treeRecordings = () =>
  studio.execute(`return [...document.querySelectorAll(".tree-section[data-section='rec'] .tree-row .row-name")].map((name) => name.textContent)`);

async function typeInto(selector, text) {
  const at = await studio.execute(
    `const box = document.querySelector(arguments[0]).getBoundingClientRect();
     return { x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2) };`,
    [selector],
  );
  await pointerAt(at);
  const keys = [{ type: "keyDown", value: "\uE009" }, { type: "keyDown", value: "a" }, { type: "keyUp", value: "a" }, { type: "keyUp", value: "\uE009" }];
  for (const character of text) keys.push({ type: "keyDown", value: character }, { type: "keyUp", value: character });
  await studio.command("POST", "/actions", { actions: [{ type: "key", id: "keyboard", actions: keys }] });
}

// The recording tab's outcome line once it reads as `expected` (a string, or a pattern).
async function outcome(expected, timeoutMs = 20_000) {
  const matches = (text) => (typeof expected === "string" ? text === expected : expected.test(text ?? ""));
  const text = await studio
    .waitFor(`return document.querySelector(".recording-panel > .recording-good, .recording-panel > .recording-bad")?.textContent ?? null`, matches, timeoutMs)
    .catch((error) => error.message);
  assert.ok(matches(text), `outcome ${JSON.stringify(text)}, expected ${expected}`);
}

before(async () => {
  assert.ok(binary, "POKIRA_PLAYER_BINARY names the built executable");
  root = await mkdtemp(join(tmpdir(), "pokira-recordings-"));
  project = join(root, "project");
  await cp(sample, project, { recursive: true });
  const home = join(root, "home");
  studio = await WebDriverSession.start({
    driver,
    binary,
    args: ["--automation", project],
    env: { HOME: home, XDG_CONFIG_HOME: join(home, ".config"), XDG_CACHE_HOME: join(home, ".cache"), POKIRA_WEBROOT: "", POKIRA_PLAYER: "" },
  });
  await studio.waitFor(`return window.pokira?.app?.preview.ready.value ? true : null`, Boolean, 30_000);
  await pressButton("プレイ");
  await pressButton("記録・再生", ".play-tabs");
});

after(async () => {
  await studio?.stop();
  if (root) await removeTestFolder(root);
});

test("a play recorded from the start is written into recordings/, and the shipped play-through replays as recorded", async () => {
  await pressButton("● 記録（最初から）");
  await studio.waitFor(`return window.pokira.app.preview.session?.running ? window.pokira.app.preview.engine.scene.id : null`, (scene) => scene === "title");
  // Past the title's fade-in, in play time: a loaded machine steps fewer frames per second of wall time.
  await studio.waitFor(`return window.pokira.app.preview.session.frame * 16 > 1200 ? true : null`, Boolean);
  // The title's start button, at its virtual point, pressed on the preview's canvas.
  const start = await studio.execute(`const preview = window.pokira.app.preview;
    const box = preview.canvas.getBoundingClientRect();
    const area = preview.engine.screenArea(preview.surface);
    const k = box.width / preview.surface.w;
    return { x: Math.round(box.left + (area.padX + 960 * area.scale) * k), y: Math.round(box.top + (area.padY + 602 * area.scale) * k) };`);
  await pointerAt(start);
  await studio.waitFor(`return window.pokira.app.preview.engine.scene.id === "wheel" ? true : null`, Boolean);
  await studio.waitFor(`return window.pokira.app.preview.session.frame * 16 > 3500 ? true : null`, Boolean);
  await typeInto("input[aria-label='記録の名前']", "first-play");
  await pressButton("■ 記録を止めて保存");
  await outcome(/^記録しました: /);

  const written = JSON.parse(await readFile(join(project, "recordings", "first-play.json"), "utf8"));
  assert.equal(written.startScene, "title");
  assert.deepEqual([...new Set(written.input.map((event) => event.type))].filter((type) => type !== "move").sort(), ["down", "up"]);
  assert.ok(written.checkpoints.some((checkpoint) => checkpoint.scene === "wheel"), "a checkpoint in the wheel scene");
  // The host lists both: the shipped one and the new one.
  const listed = await studio.execute(`return [...document.querySelectorAll(".recording-list .recording-name")].map((each) => each.textContent)`);
  assert.deepEqual(listed, ["first-play", "playthrough"]);
  assert.deepEqual(await treeRecordings(), ["first-play", "playthrough"]);

  // The shipped play-through picked in the project tree from edit mode, read from the project through the
  // host and replayed at the fast speed.
  await pressButton("編集");
  await pressButton("テスト", ".play-tabs");
  const row = await studio.execute(`const row = [...document.querySelectorAll(".tree-section[data-section='rec'] .tree-row")].find((each) => each.querySelector(".row-name")?.textContent === "playthrough");
    row.scrollIntoView({ block: "nearest" });
    const box = row.getBoundingClientRect();
    return { x: Math.round(box.left + 40), y: Math.round(box.top + box.height / 2) };`);
  await pointerAt(row);
  await studio.waitFor(`return window.pokira.app.mode.value === "play" && document.querySelector("input[aria-label='再生する記録']")?.value === "playthrough" ? true : null`, Boolean);
  const fast = await studio.execute(`const box = [...document.querySelectorAll(".recording-panel label")].find((each) => each.textContent.includes("速く")).querySelector("input").getBoundingClientRect();
    return { x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2) };`);
  await pointerAt(fast);
  await pressButton("▶ 再生して確認", ".recording-panel > .recording-row:nth-child(2)");
  await outcome("「playthrough」は記録どおりでした", 120_000);
  assert.equal(await readFile(join(project, "recordings", "playthrough.json"), "utf8"), await readFile(join(sample, "recordings", "playthrough.json"), "utf8"), "a replay writes nothing");
});

test("a recording is renamed and deleted in the project folder", async () => {
  await pressButton("名前を変える", { recording: "first-play" });
  await typeInto(".recording-list input[aria-label='新しい名前']", "renamed");
  await pressButton("決定", ".recording-list");
  await outcome("「first-play」を「renamed」にしました");
  assert.deepEqual((await readdir(join(project, "recordings"))).sort(), ["playthrough.json", "renamed.json"]);
  assert.deepEqual(await treeRecordings(), ["playthrough", "renamed"]);

  // The host's yes/no box, answered "yes" ahead.
  assert.deepEqual(await studio.invoke("automation_queue_answer", { kind: "yesno", value: "yes" }), { value: null });
  await pressButton("削除", { recording: "renamed" });
  await outcome("「renamed」を削除しました");
  assert.deepEqual(await readdir(join(project, "recordings")), ["playthrough.json"]);
  assert.deepEqual(await treeRecordings(), ["playthrough"]);
});

test("a moment kept with ここを保存 lives in .pokira/snapshots and starts play there again", async () => {
  await studio.execute(`const world = window.pokira.app.preview.engine.world; world.setGauge("water", 33);`);
  const scene = await studio.execute(`return window.pokira.app.preview.engine.scene.id`);
  assert.notEqual(scene, "title");
  await typeInto("input[aria-label='スナップショットの名前']", "wet");
  await pressButton("ここを保存");
  await studio.waitFor(`return document.querySelector(".snapshot-shelf .recording-good")?.textContent ?? null`, (text) => text === `「wet」を保存しました（${scene}）`);
  const kept = JSON.parse(await readFile(join(project, ".pokira", "snapshots", "wet.json"), "utf8"));
  assert.equal(kept.scene, scene);

  await studio.execute(`const { studio } = window.pokira; studio.selectScene(0);`);
  await studio.waitFor(`return window.pokira.app.preview.engine.scene.id === "title" ? true : null`, Boolean);
  await pressButton("ここから: wet");
  await studio.waitFor(`return document.querySelector(".snapshot-shelf .recording-good")?.textContent ?? null`, (text) => text === "「wet」から始めました");
  const world = await studio.execute(`const engine = window.pokira.app.preview.engine; return { scene: engine.scene.id, water: engine.world.gauge("water") }`);
  assert.equal(world.scene, scene);
  assert.ok(Math.abs(world.water - 33) < 2, JSON.stringify(world));
});
