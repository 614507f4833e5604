// The studio's file commands end to end on the real pokira-player under Xvfb: create, open, import,
// save and export a project through the bridge, with the native dialogs answered by the test, then
// start each exported game and see where it reads its data from.
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import { copyFile, cp, mkdir, mkdtemp, readFile, readdir, rename, stat, symlink, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { bootedPlayer } from "./player_boot.mjs";
import { WebDriverSession } from "./webdriver.mjs";
import { removeTestFolder } from "./test_folder.mjs";

const binary = process.env.POKIRA_PLAYER_BINARY;
const driver = process.env.WEBKIT_WEBDRIVER ?? "WebKitWebDriver";

let root;
let env;
let studio;
let haveIcon = false;
let savedProject = "";

async function answer(kind, value) {
  assert.deepEqual(await studio.invoke("automation_queue_answer", { kind, value }), { value: null });
}

async function startGame(executable) {
  return WebDriverSession.start({ driver, binary: executable, args: ["--automation"], env });
}

// The smallest WAV file: a RIFF header and no samples.
function silentWav() {
  const bytes = Buffer.alloc(44);
  bytes.write("RIFF", 0);
  bytes.writeUInt32LE(36, 4);
  bytes.write("WAVEfmt ", 8);
  bytes.writeUInt32LE(16, 16);
  bytes.writeUInt16LE(1, 20);
  bytes.writeUInt16LE(1, 22);
  bytes.writeUInt32LE(8000, 24);
  bytes.writeUInt32LE(8000, 28);
  bytes.writeUInt16LE(1, 32);
  bytes.writeUInt16LE(8, 34);
  bytes.write("data", 36);
  return bytes;
}

before(async () => {
  assert.ok(binary, "POKIRA_PLAYER_BINARY names the built executable");
  root = await mkdtemp(join(tmpdir(), "pokira-export-"));
  const home = join(root, "home");
  env = { HOME: home, XDG_CONFIG_HOME: join(home, ".config"), XDG_CACHE_HOME: join(home, ".cache"), POKIRA_WEBROOT: "", POKIRA_PLAYER: "" };
  // The studio runs from a copy of its own, so that last_project.txt lands in the test's folder and
  // the copy is the player template the export finds beside it.
  await mkdir(join(root, "studio"));
  await copyFile(binary, join(root, "studio", "pokira-player"));
  studio = await startGame(join(root, "studio", "pokira-player"));
});

after(async () => {
  await studio?.stop();
  if (root) await removeTestFolder(root);
});

test("a new project is created, opened, filled, saved with one backup run and exported in both kinds", async () => {
  const project = join(root, "projects", "kiln");
  await answer("folder", project);
  assert.deepEqual(await studio.invoke("new_project_folder", { title: " 窯の試験 " }), { value: project });
  assert.equal(JSON.parse(await readFile(join(project, "project.json"), "utf8")).meta.title, "窯の試験");
  assert.equal((await readFile(join(root, "studio", "last_project.txt"), "utf8")), project);

  await answer("folder", "");
  assert.deepEqual(await studio.invoke("open_project_folder"), { value: null });
  await answer("folder", join(root, "projects"));
  assert.deepEqual(await studio.invoke("open_project_folder"), {
    error: `project.json が見つかりません: ${join(root, "projects")}`,
  });
  await answer("folder", project);
  assert.deepEqual(await studio.invoke("open_project_folder"), { value: project });
  assert.deepEqual(await studio.invoke("project_root"), { value: project });

  const wav = join(root, "downloads", "touch.wav");
  await mkdir(join(root, "downloads"));
  await writeFile(wav, silentWav());
  await answer("file", wav);
  assert.deepEqual(await studio.invoke("import_audio_file"), { value: "audio/touch.wav" });
  await answer("file", wav);
  assert.deepEqual(await studio.invoke("import_audio_file"), { value: "audio/touch_2.wav" });
  assert.deepEqual(await studio.invoke("list_audio"), { value: ["audio/touch.wav", "audio/touch_2.wav"] });

  const icon = "/usr/share/icons/Adwaita/48x48/legacy/ac-adapter.png";
  haveIcon = await stat(icon).then(() => true, () => false);
  if (haveIcon) await copyFile(icon, join(project, "assets", "battery.png"));
  const manifest = await studio.invoke("rescan_assets");
  assert.equal(JSON.parse(manifest.value).length, haveIcon ? 1 : 0);

  // The studio saves every document in one host call, which keeps what the files held in one backup run.
  const projectDoc = JSON.parse(await readFile(join(project, "project.json"), "utf8"));
  projectDoc.audio = [{ id: "se_touch", category: "se", src: "audio/touch.wav" }];
  const titleDoc = JSON.parse(await readFile(join(project, "scenes", "title.json"), "utf8"));
  titleDoc.title = "はじまり";
  savedProject = JSON.stringify(projectDoc, null, 2) + "\n";
  const files = [{ relPath: "scenes/title.json", contents: JSON.stringify(titleDoc) }, { relPath: "project.json", contents: savedProject }];
  const saved = await studio.invoke("save_project", { files, keep: 20, automatic: false });
  const runs = await readdir(join(project, ".pokira", "backups"));
  assert.deepEqual(runs, [saved.value?.run], JSON.stringify(saved));
  assert.match(runs[0], /^[1-9][0-9]*(\.[0-9]{3,})?$/);
  const projectRun = runs.find((run) => existsSync(join(project, ".pokira", "backups", run, "project.json")));
  const backup = JSON.parse(await readFile(join(project, ".pokira", "backups", projectRun, "project.json"), "utf8"));
  assert.equal(backup.audio, undefined, "the backup holds the version before the save");
  assert.deepEqual(await studio.invoke("prune_backups", { keep: 20 }), { value: 0 });
  await writeFile(join(project, "notes.md"), "# the author's notes are not game data\n");

  const progress = await studio.executeAsync(`
    const done = arguments[arguments.length - 1];
    window.__exportSteps = [];
    window.__pokira.listen("export:progress", (step) => window.__exportSteps.push(step));
    done(true);
  `);
  assert.equal(progress, true);
  for (const [kind, release] of [["check", false], ["release", true]]) {
    await answer("folder", join(root, kind));
    // WebDriver hands objects over without their key order, so the page reports it.
    const exported = await studio.executeAsync(
      `const done = arguments[arguments.length - 1];
       window.__pokira.invoke("export_game", arguments[0]).then(
         (value) => done({ keys: Object.keys(value), value }), (error) => done({ error: error.message }));`,
      [{ title: "KilnTest", release }],
    );
    assert.deepEqual(exported.keys, ["dest", "exe", "files", "bytes"], JSON.stringify(exported));
    assert.equal(exported.value.dest, join(root, kind));
    assert.equal(exported.value.exe, "KilnTest");
    assert.equal(exported.value.files, haveIcon ? 8 : 7);
  }
  const steps = await studio.execute("return window.__exportSteps");
  assert.deepEqual(steps.filter(([, percent]) => percent === 0 || percent >= 94).map(([step]) => step), [
    "下ごしらえ", "データを写しています", "仕上げています", "できました",
    "下ごしらえ", "仕上げています", "できました",
  ]);
  assert.ok(steps.some(([step, percent]) => step === "データを暗号化しています" && percent === 20));

  const checkFiles = (await readdir(join(root, "check"))).sort();
  assert.deepEqual(checkFiles, ["KilnTest", "gamedata", "説明書.txt"]);
  await assert.rejects(stat(join(root, "check", "gamedata", "notes.md")));
  assert.deepEqual((await readdir(join(root, "release"))).sort(), ["KilnTest", "gamedata.pak", "説明書.txt"]);

  await answer("folder", project);
  const overlap = await studio.invoke("export_game", { title: "KilnTest", release: false });
  assert.match(overlap.error, /^プロジェクトと重なる場所へは書き出せません。/);
  assert.deepEqual(await studio.invoke("export_game", { title: "KilnTest", release: false }), {
    error: "自動操作の答えが用意されていません: 書き出す場所を選ぶ",
  });
});

for (const [kind, source, release] of [["check", "gamedata", false], ["release", "gamedata.pak", true]]) {
  test(`the exported ${kind} build starts and loads its data from ${source}`, async () => {
    const game = await startGame(join(root, kind, "KilnTest"));
    try {
      assert.deepEqual(await bootedPlayer(game), { title: "窯の試験", scenes: 2 });
      assert.deepEqual(await game.invoke("external_assets_root"), { value: join(root, kind, source) });
      assert.deepEqual(await game.invoke("is_release"), { value: release });
      const loaded = await game.execute(`return {
        title: window.pokira.scene.title,
        audio: window.pokira.project.audio,
        pictures: window.pokira.app.manifest.map((record) => record.id),
      }`);
      assert.equal(loaded.title, "はじまり", "the saved title scene");
      assert.deepEqual(loaded.audio, [{ id: "se_touch", category: "se", src: "audio/touch.wav" }]);
      assert.deepEqual(loaded.pictures, haveIcon ? ["battery"] : []);
      const served = await game.executeAsync(`
        const done = arguments[arguments.length - 1];
        const get = (path) => fetch("gamedata://app/" + path).then(
          async (response) => ({ status: response.status, text: await response.text() }), (error) => ({ error: error.message }));
        Promise.all([get("project.json"), get("notes.md")]).then(done);
      `);
      assert.deepEqual(served[0], { status: 200, text: savedProject });
      if (!release) {
        // A file past the host's whole-read size comes from the open file in pieces, complete.
        const big = Buffer.alloc(3 << 20, "a");
        big.write("end", big.length - 3);
        await writeFile(join(root, kind, "gamedata", "big.bin"), big);
        const streamed = await game.executeAsync(`
          const done = arguments[arguments.length - 1];
          fetch("gamedata://app/big.bin").then((response) => response.arrayBuffer()).then((bytes) => {
            const view = new Uint8Array(bytes);
            done({ length: view.length, end: String.fromCharCode(...view.slice(-3)), first: view[0] });
          }, (error) => done({ error: String(error) }));
        `);
        assert.deepEqual(streamed, { length: big.length, end: "end", first: 97 });
      }
      // A missing entry is answered 404 without a CORS header, which the page sees as a failed load.
      assert.notEqual(served[1].status, 200, "the author's notes were not exported");
    } finally {
      await game.stop();
    }
  });
}

test("an exported game whose pak is damaged, missing or not a file, or whose scenes folder is a link, says why and never plays the sample", async () => {
  const pak = await readFile(join(root, "release", "gamedata.pak"));
  const damaged = Buffer.from(pak);
  damaged[damaged.length - 1] ^= 1;
  const cases = [
    ["damaged", (folder) => writeFile(join(folder, "gamedata.pak"), damaged), "ゲームのデータ（gamedata.pak）が壊れているか、別の版のものです"],
    ["missing", async () => {}, "ゲームのデータ（gamedata.pak）が見つかりません。ゲームの実行ファイルと同じフォルダに置いてください"],
    ["a folder", (folder) => mkdir(join(folder, "gamedata.pak")), "ゲームのデータ（gamedata.pak）が通常のファイルではありません"],
    // A check build whose scenes folder is a link: the host's reason for refusing it reaches the screen.
    ["a linked scenes folder", async (folder) => {
      await cp(join(root, "check", "gamedata"), join(folder, "gamedata"), { recursive: true });
      await rename(join(folder, "gamedata", "scenes"), join(folder, "scenes-elsewhere"));
      await symlink(join(folder, "scenes-elsewhere"), join(folder, "gamedata", "scenes"));
    }, "フォルダへのリンクはたどりません: scenes"],
  ];
  for (const [kind, place, reason] of cases) {
    const folder = join(root, `pak-${kind.replaceAll(" ", "-")}`);
    await mkdir(folder);
    await copyFile(join(root, "release", "KilnTest"), join(folder, "KilnTest"));
    await place(folder);
    const game = await startGame(join(folder, "KilnTest"));
    try {
      const booted = await bootedPlayer(game);
      assert.ok(booted.fatal, `${kind}: ${JSON.stringify(booted)}`);
      assert.match(booted.fatal, /^gamedata:\/\/\S*\.json を読めませんでした: /, kind);
      assert.ok(booted.fatal.endsWith(`: ${reason}`), `${kind}: ${booted.fatal}`);
    } finally {
      await game.stop();
    }
  }
});
