// Replays every recording of a project without a window and checks each against its checkpoints:
// node tools/replay.mjs PROJECT
// Prints one line per recording; exits 0 when all match, 1 when one diverges or cannot be used, 2 on a bad command line.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { build } from "esbuild";

const project = process.argv[2];
if (!project || process.argv.length > 3) {
  console.error("使い方: node tools/replay.mjs プロジェクトのフォルダ");
  process.exit(2);
}
const folder = mkdtempSync(join(tmpdir(), "pokira-replay-"));
try {
  const outfile = join(folder, "replay.mjs");
  await build({
    entryPoints: [new URL("./replayCommand.ts", import.meta.url).pathname],
    outfile,
    bundle: true,
    platform: "node",
    format: "esm",
    target: "node20",
    logLevel: "warning",
  });
  const { replayCommand } = await import(pathToFileURL(outfile).href);
  process.exitCode = await replayCommand(project);
} finally {
  rmSync(folder, { recursive: true, force: true });
}
