// The studio's inspector in the real pokira-player under Xvfb: a reaction's sound section imports a WAV from
// outside the project through the host's file dialog (answered by the test) and picks sounds from the
// host's listing of the audio folder.
import assert from "node:assert/strict";
import { cp, mkdir, mkdtemp, readFile, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, test } from "node:test";

import { WebDriverSession } from "./webdriver.mjs";
import { removeTestFolder } from "./test_folder.mjs";

const binary = process.env.POKIRA_PLAYER_BINARY;
const driver = process.env.WEBKIT_WEBDRIVER ?? "WebKitWebDriver";
const repository = resolve(import.meta.dirname, "../..");

let root;
let project;
let session;

// A tenth of a second of a quiet tone, 8-bit mono: a sound the web view can decode.
function toneWav() {
  const rate = 8000;
  const samples = Buffer.alloc(rate / 10);
  for (let i = 0; i < samples.length; i++) samples[i] = 128 + Math.round(40 * Math.sin((2 * Math.PI * 440 * i) / rate));
  const header = Buffer.alloc(44);
  header.write("RIFF", 0);
  header.writeUInt32LE(36 + samples.length, 4);
  header.write("WAVEfmt ", 8);
  header.writeUInt32LE(16, 16);
  header.writeUInt16LE(1, 20);
  header.writeUInt16LE(1, 22);
  header.writeUInt32LE(rate, 24);
  header.writeUInt32LE(rate, 28);
  header.writeUInt16LE(1, 32);
  header.writeUInt16LE(8, 34);
  header.write("data", 36);
  header.writeUInt32LE(samples.length, 40);
  return Buffer.concat([header, samples]);
}

const inPage = (script, args = []) =>
  session.executeAsync(
    `const done = arguments[arguments.length - 1];
     Promise.resolve().then(() => (${script})(window.pokira, ...arguments)).then((value) => done({ value }), (error) => done({ error: String(error && error.message || error) }));`,
    args,
  );

before(async () => {
  assert.ok(binary, "POKIRA_PLAYER_BINARY names the built executable");
  root = await mkdtemp(join(tmpdir(), "pokira-audio-"));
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
  const ready = await inPage(`(studio) => {
    studio.studio.selectScene(1);
    studio.studio.setSelection({ kind: "reaction", id: "re_refuse" });
    return studio.studio.project.meta.title;
  }`);
  assert.deepEqual(ready, { value: "ろくろ工房" });
});

after(async () => {
  await session?.stop();
  if (root) await removeTestFolder(root);
});

const reactionSound = () =>
  inPage(`(studio) => ({
    pick: studio.studio.scene.reactions.find((reaction) => reaction.id === "re_refuse").se.pick,
    audio: studio.studio.project.audio.filter((sound) => sound.src.startsWith("audio/knock")).map(({ id, src }) => ({ id, src })),
    undo: studio.studio.undoDepth,
  })`);

async function clickButton(text) {
  const clicked = await session.execute(
    `const button = [...document.querySelectorAll("button")].find((candidate) => candidate.textContent.trim() === arguments[0]);
     if (button) button.click();
     return Boolean(button);`,
    [text],
  );
  assert.ok(clicked, `a button "${text}" is on the page`);
}

test("a WAV from outside the project is imported into audio/ and joins the reaction's sounds, never over an earlier copy", async () => {
  const wav = join(root, "downloads", "knock.wav");
  await mkdir(join(root, "downloads"));
  await writeFile(wav, toneWav());
  for (const expected of ["audio/knock.wav", "audio/knock_2.wav"]) {
    assert.deepEqual(await inPage(`(studio, path) => window.__pokira.invoke("automation_queue_answer", { kind: "file", value: path })`, [wav]), { value: null });
    await clickButton("ファイルを取り込む…");
    await session.waitFor(
      `return window.pokira.studio.project.audio.some((sound) => sound.src === ${JSON.stringify(expected)});`,
      (found) => found === true,
    );
    assert.deepEqual(await readFile(join(project, expected)), toneWav());
  }
  assert.deepEqual(await reactionSound(), {
    value: {
      pick: ["se_hm1", "se_hm2", "knock", "knock_2"],
      audio: [
        { id: "knock", src: "audio/knock.wav" },
        { id: "knock_2", src: "audio/knock_2.wav" },
      ],
      // Each import registers the sound and adds it to the reaction.
      undo: 4,
    },
  });
});

test("the audio picker lists the host's sound files, marks the reaction's own, and a pick joins the reaction", async () => {
  await clickButton("audio/から選ぶ…");
  const rows = await session.waitFor(
    `return [...document.querySelectorAll(".audio-row")].map((row) => row.textContent);`,
    (found) => Array.isArray(found) && found.length > 0,
  );
  assert.ok(rows.includes("▶audio/knock.wav登録済み"), rows.join(", "));
  assert.ok(rows.includes("▶audio/se/click.wav"), rows.join(", "));
  await clickButton("audio/se/click.wav");
  const sound = await reactionSound();
  assert.deepEqual(sound.value.pick, ["se_hm1", "se_hm2", "knock", "knock_2", "se_click"]);
  assert.equal(await session.execute(`return document.querySelectorAll(".modal").length;`), 0);
});
