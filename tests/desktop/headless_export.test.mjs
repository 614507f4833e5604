// The headless export of the real pokira-player: no display, the sample game as the project, both
// build kinds into one folder, progress on stdout and the result as JSON last.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtemp, readdir, stat } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { removeTestFolder } from "./test_folder.mjs";

const binary = process.env.POKIRA_PLAYER_BINARY;
const sample = fileURLToPath(new URL("../../sample", import.meta.url));

let root;

function exportGame(args) {
  const env = { ...process.env, HOME: root, POKIRA_PLAYER: "" };
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  return spawnSync(binary, ["--export", ...args], { env, encoding: "utf8" });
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
  for (const [release, data, last] of [[false, "gamedata", "データを写しています"], [true, "gamedata.pak", "データを暗号化しています"]]) {
    const run = exportGame(release ? [destination, "--release", sample] : [destination, sample]);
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
    assert.ok(result.files > 0 && result.bytes > (await stat(binary)).size);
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
