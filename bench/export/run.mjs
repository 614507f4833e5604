// The exports on a real disk against plain copies of what they write, all by the real executable's headless
// export, alternating in one run:
//   check build / cp -r   the check-build export (executable, gamedata/, read-me, one sync before the swap)
//                         against `cp -r` of a finished check build into a fresh folder on the same disk
//                         (the same files and bytes; cp syncs nothing) (goal: at most 2×)
//   web / check build     the web export (its folder and its zip) against the check-build export (goal: at most 1.3×)
// The project is the sample copied SCALE times over (its pictures and sounds under as many folders; 100 by
// default), or the folder given. Every folder goes on the disk of the build tree: a tmpfs would hide what
// syncing costs, so the bench refuses one.
// Usage: node bench/export/run.mjs [--scale N | PROJECT]   (POKIRA_BUILD names the build tree, default build/)
import { execFileSync, spawnSync } from "node:child_process";
import { cpSync, existsSync, mkdirSync, mkdtempSync, rmSync } from "node:fs";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const root = resolve(fileURLToPath(import.meta.url), "../../..");
const build = resolve(process.env.POKIRA_BUILD ?? join(root, "build"));
const binary = join(build, "host/pokira-player");
const ROUNDS = 5;
const COPY_GOAL = 2;
const WEB_GOAL = 1.3;

if (!existsSync(binary)) {
  console.error(`${binary} がありません。先に bash tools/test.sh か cmake --build でビルドしてください。`);
  process.exit(1);
}

const scratchBase = join(build, "bench-export");
mkdirSync(scratchBase, { recursive: true });
const fileSystem = execFileSync("stat", ["-f", "-c", "%T", scratchBase], { encoding: "utf8" }).trim();
if (fileSystem === "tmpfs" || fileSystem === "ramfs") {
  console.error(`${scratchBase} は ${fileSystem} の上にあります。実際のディスクの上のビルドで測ってください。`);
  process.exit(1);
}
const scratch = mkdtempSync(join(scratchBase, "run-"));

/** The sample with its pictures and sounds copied `scale` times over, as a project of that many files. */
function scaledSample(scale) {
  const project = join(scratch, `sample-${scale}x`);
  cpSync(join(root, "sample"), project, { recursive: true });
  for (let copy = 1; copy < scale; copy++) {
    for (const folder of ["assets", "audio"]) {
      cpSync(join(root, "sample", folder), join(project, folder, `copy${copy}`), { recursive: true });
    }
  }
  return project;
}

const argument = process.argv[2];
const scale = argument === "--scale" ? Number(process.argv[3]) : argument === undefined ? 100 : 0;
const project = scale > 0 ? scaledSample(scale) : resolve(argument);

const env = { ...process.env, POKIRA_PLAYER: binary, POKIRA_WEBROOT: "" };
delete env.DISPLAY;
delete env.WAYLAND_DISPLAY;

let serial = 0;
const freshFolder = () => join(scratch, `out-${serial++}`);
function timed(run) {
  const started = process.hrtime.bigint();
  run();
  return Number(process.hrtime.bigint() - started) / 1e9;
}
function exportTo(destination, kindArgs) {
  const run = spawnSync(binary, ["--export", destination, ...kindArgs, project], { env, encoding: "utf8" });
  if (run.status !== 0) throw new Error(`export ${kindArgs.join(" ")} failed: ${run.stderr}`);
}
function removeOutput(destination) {
  rmSync(destination, { recursive: true, force: true });
  rmSync(`${destination}.zip`, { force: true });
}
function measure(run) {
  const destination = freshFolder();
  const seconds = timed(() => run(destination));
  removeOutput(destination);
  // What one run left dirty is written out before the next starts, so that no run pays for another's.
  execFileSync("sync", ["-f", scratch]);
  return seconds;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

try {
  const reference = freshFolder();
  exportTo(reference, []);
  execFileSync("sync", ["-f", scratch]);
  const check = [];
  const copy = [];
  const web = [];
  for (let round = 0; round < ROUNDS; round++) {
    check.push(measure((destination) => exportTo(destination, [])));
    copy.push(measure((destination) => execFileSync("cp", ["-r", reference, destination])));
    web.push(measure((destination) => exportTo(destination, ["--web"])));
  }
  const copyRatio = median(check) / median(copy);
  const webRatio = median(web) / median(check);
  const ms = (values) => `${(median(values) * 1000).toFixed(1)} ms`;
  console.log(`project: ${project}${scale > 0 ? ` (the sample ×${scale})` : ""}; disk: ${fileSystem} under ${scratchBase}`);
  console.log(`check build export  median ${ms(check)}  (${ROUNDS} runs; process start included)`);
  console.log(`cp -r of its output median ${ms(copy)}  (${ROUNDS} runs; process start included)`);
  console.log(`web export          median ${ms(web)}  (${ROUNDS} runs; folder and zip)`);
  console.log(`check build / cp -r: ${copyRatio.toFixed(2)}×  (goal at most ${COPY_GOAL}×) ${copyRatio <= COPY_GOAL ? "ok" : "OVER"}`);
  console.log(`web / check build:   ${webRatio.toFixed(2)}×  (goal at most ${WEB_GOAL}×) ${webRatio <= WEB_GOAL ? "ok" : "OVER"}`);
} finally {
  rmSync(scratch, { recursive: true, force: true });
}
