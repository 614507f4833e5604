// The headless export of the real pokira-player and of pokira-export beside it: no display, the sample
// game as the project, both build kinds into one folder, progress on stdout and the result as JSON last.
import assert from "node:assert/strict";
import { spawn, spawnSync } from "node:child_process";
import { cp, mkdtemp, readdir, stat, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { removeTestFolder } from "./test_folder.mjs";

const binary = process.env.POKIRA_PLAYER_BINARY;
const exportTool = binary && join(dirname(binary), "pokira-export");
const sample = fileURLToPath(new URL("../../sample", import.meta.url));

let root;

function exportGame(args, program = binary) {
  const env = { ...process.env, HOME: root, POKIRA_PLAYER: "" };
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  return spawnSync(program, ["--export", ...args], { env, encoding: "utf8" });
}

before(async () => {
  assert.ok(binary, "POKIRA_PLAYER_BINARY names the built executable");
  root = await mkdtemp(join(tmpdir(), "pokira-headless-"));
});

after(async () => {
  if (root) await removeTestFolder(root);
});

test("exports the sample as a check build and then as a release build without a display", async () => {
  const destination = join(root, "out");
  const kinds = [
    [false, "gamedata", "データを写しています", binary],
    [true, "gamedata.pak", "データを暗号化しています", binary],
    [false, "gamedata", "データを写しています", exportTool],
    [true, "gamedata.pak", "データを暗号化しています", exportTool],
  ];
  for (const [release, data, last, program] of kinds) {
    const run = exportGame(release ? [destination, "--release", sample] : [destination, sample], program);
    assert.equal(run.status, 0, run.stderr);
    assert.equal(run.stderr, "");
    const lines = run.stdout.trimEnd().split("\n");
    assert.equal(lines[0], "  0% 下ごしらえ");
    assert.ok(lines.includes(` 20% ${last}`), run.stdout);
    assert.equal(lines.at(-2), "100% できました");
    const result = JSON.parse(lines.at(-1));
    assert.deepEqual(Object.keys(result), ["dest", "exe", "files", "bytes"]);
    assert.equal(result.dest, destination);
    assert.equal(result.exe, "ろくろ工房");
    const game = (await stat(join(destination, "ろくろ工房"))).size;
    assert.ok(game < (await stat(binary)).size / 2, "the game carries the player without the studio's pages and the sample");
    assert.ok(result.files > 0 && result.bytes > game);
    assert.deepEqual((await readdir(destination)).sort(), [data, "ろくろ工房", "説明書.txt"].sort());
  }
});

test("fails with the export's message on the error stream", () => {
  const run = exportGame([join(root, "refused"), join(root, "no-project")]);
  assert.equal(run.status, 1);
  assert.equal(run.stderr, `project.json が見つかりません: ${join(root, "no-project")}\n`);

  const usage = exportGame([]);
  assert.equal(usage.status, 2);
  assert.match(usage.stderr, /^書き出し先がありません\n使い方: pokira-player --export/);
});

test("a re-export after a killed export passes and clears what the killed one left", async () => {
  const project = join(root, "large");
  await cp(sample, project, { recursive: true });
  // Large enough that the export is caught while it writes its pak under a temporary name.
  await writeFile(join(project, "assets", "large.bin"), Buffer.alloc(256 * 1024 * 1024, 7));
  const destination = join(root, "killed");
  const env = { ...process.env, HOME: root, POKIRA_PLAYER: "" };
  delete env.DISPLAY;
  const killed = spawn(binary, ["--export", destination, "--release", project], { env, stdio: "ignore" });
  const ended = new Promise((resolve) => killed.once("exit", resolve));
  let leftover = [];
  for (let attempt = 0; attempt < 3000 && leftover.length === 0 && killed.exitCode === null; attempt++) {
    leftover = (await readdir(destination).catch(() => [])).filter((name) => name.endsWith(".tmp"));
    if (leftover.length === 0) await new Promise((resolve) => setTimeout(resolve, 5));
  }
  killed.kill("SIGKILL");
  await ended;
  assert.ok(leftover.length > 0, "the export was caught while writing");
  assert.ok((await readdir(destination)).some((name) => name.endsWith(".tmp")), "the killed export left its temporary file");

  const again = exportGame([destination, "--release", project]);
  assert.equal(again.status, 0, again.stderr);
  assert.deepEqual((await readdir(destination)).sort(), ["gamedata.pak", "ろくろ工房", "説明書.txt"].sort());
});
