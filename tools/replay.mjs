// Replays every recording of a project without a window and checks each against its checkpoints:
// node tools/replay.mjs PROJECT
// Prints one line per recording; exits 0 when all match, 1 when one diverges or cannot be used, 2 on a bad command line.
import { importTypeScript } from "./importTypeScript.mjs";

const project = process.argv[2];
if (!project || process.argv.length > 3) {
  console.error("使い方: node tools/replay.mjs プロジェクトのフォルダ");
  process.exit(2);
}
const { replayCommand } = await importTypeScript("tools/replayCommand.ts");
process.exitCode = await replayCommand(project);
