// The new-project and open-project flows, run one after another in the same studio process, with
// real pointer presses on the menu and real keys for the title: every round makes a fresh project
// through the (automated) folder dialog, the page starts again on it, and the process lives through
// all of them. One round first waits on a command that answers long after the page's last bridge
// call, as a folder dialog left open does: WebKit has dropped the script context that call came in
// by then, and the answer still arrives.
import assert from "node:assert/strict";
import { cp, copyFile, mkdir, mkdtemp, readFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, test } from "node:test";

import { WebDriverSession } from "./webdriver.mjs";
import { removeTestFolder } from "./test_folder.mjs";
import { pressButton, typeKeys } from "./pointer.mjs";

const binary = process.env.POKIRA_PLAYER_BINARY;
const driver = process.env.WEBKIT_WEBDRIVER ?? "WebKitWebDriver";
const sample = resolve(import.meta.dirname, "../../sample");
const ROUNDS = Number(process.env.POKIRA_NEW_PROJECT_ROUNDS ?? 50);

let root;
let studio;

async function answerFolder(folder) {
  assert.deepEqual(await studio.invoke("automation_queue_answer", { kind: "folder", value: folder }), { value: null });
}

// The editor of the project in `folder`, once its page has started again and drawn its canvas.
function editorOn(folder) {
  return studio.waitFor(
    `const app = window.pokira?.app;
     return app && app.preview.ready.value && app.projectFolder.value ? app.projectFolder.value : null`,
    (shown) => shown === folder,
    30_000,
  );
}

async function fromMenu(label) {
  await pressButton(studio, ".top-bar [aria-haspopup=menu]", "");
  await pressButton(studio, ".menu .menu-item", label);
}

before(async () => {
  assert.ok(binary, "POKIRA_PLAYER_BINARY names the built executable");
  root = await mkdtemp(join(tmpdir(), "pokira-newproject-"));
  const home = join(root, "home");
  const env = { HOME: home, XDG_CONFIG_HOME: join(home, ".config"), XDG_CACHE_HOME: join(home, ".cache"), POKIRA_WEBROOT: "", POKIRA_PLAYER: "" };
  await mkdir(join(root, "studio"));
  await copyFile(binary, join(root, "studio", "pokira-player"));
  await cp(sample, join(root, "sample"), { recursive: true });
  studio = await WebDriverSession.start({ driver, binary: join(root, "studio", "pokira-player"), args: ["--automation"], env });
  await studio.waitFor(`return document.querySelector(".welcome button") ? true : null`, Boolean, 30_000);
});

after(async () => {
  await studio?.stop().catch(() => {});
  if (root) await removeTestFolder(root);
});

test(`${ROUNDS} new projects and reopened projects in a row in one process`, async () => {
  const sampleFolder = join(root, "sample");
  await answerFolder(sampleFolder);
  await pressButton(studio, ".welcome button", "フォルダを開く…");
  await editorOn(sampleFolder);
  // WebKit keeps the context of the page's messages for 10 s after the last one.
  assert.deepEqual(await studio.invoke("automation_hold", { ms: 12_000 }), { value: null });
  for (let round = 0; round < ROUNDS; round++) {
    const folder = join(root, "projects", `game${round}`);
    await answerFolder(folder);
    await fromMenu("新しいプロジェクト…");
    // The title asked first, typed over the suggested one. It opens selected; the keys select it again,
    // since without a window manager a focus change of the X window can put the caret at its end.
    await studio.waitFor(`return document.activeElement?.closest(".question-field") ? true : null`, Boolean);
    await studio.command("POST", "/actions", { actions: [{ type: "key", id: "keyboard", actions: [
      { type: "keyDown", value: "\uE009" }, { type: "keyDown", value: "a" }, { type: "keyUp", value: "a" }, { type: "keyUp", value: "\uE009" },
    ] }] });
    await typeKeys(studio, `Game ${round}`);
    await pressButton(studio, ".message-box button", "保存先を選ぶ…");
    await editorOn(folder);
    const made = JSON.parse(await readFile(join(folder, "project.json"), "utf8"));
    assert.deepEqual([made.meta.title, made.meta.exeName], [`Game ${round}`, `Game ${round}`], `round ${round}`);
    // Every fifth round goes back to the sample through the open-project flow.
    if (round % 5 === 4) {
      await answerFolder(sampleFolder);
      await fromMenu("フォルダを開く…");
      await editorOn(sampleFolder);
    }
  }
  assert.equal(await studio.execute("return location.href"), "pokira://app/studio.html");
});
