// The web export against the check-build export of the same project, both by the real executable's
// headless export, alternating in one run (goal: the web export takes at most 1.3× the check build).
// Each export goes into a fresh folder on tmpfs when /dev/shm exists, so that the figures are the
// host's, not the disk's. Usage: node bench/export/run.mjs [PROJECT]   (POKIRA_BUILD names the build
// tree, default build/; the project defaults to the sample)
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const root = resolve(fileURLToPath(import.meta.url), "../../..");
const binary = join(resolve(process.env.POKIRA_BUILD ?? join(root, "build")), "host/pokira-player");
const project = resolve(process.argv[2] ?? join(root, "sample"));
const ROUNDS = 9;
const GOAL = 1.3;

if (!existsSync(binary)) {
  console.error(`${binary} がありません。先に bash tools/test.sh か cmake --build でビルドしてください。`);
  process.exit(1);
}

const scratch = mkdtempSync(join(existsSync("/dev/shm") ? "/dev/shm" : tmpdir(), "pokira-export-bench-"));
const env = { ...process.env, POKIRA_PLAYER: binary, POKIRA_WEBROOT: "" };
delete env.DISPLAY;
delete env.WAYLAND_DISPLAY;

let serial = 0;
function exportOnce(kindArgs) {
  const destination = join(scratch, `out-${serial++}`);
  const started = process.hrtime.bigint();
  const run = spawnSync(binary, ["--export", destination, ...kindArgs, project], { env, encoding: "utf8" });
  const seconds = Number(process.hrtime.bigint() - started) / 1e9;
  if (run.status !== 0) throw new Error(`export ${kindArgs.join(" ")} failed: ${run.stderr}`);
  rmSync(destination, { recursive: true, force: true });
  rmSync(`${destination}.zip`, { force: true });
  return seconds;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

try {
  exportOnce([]);
  exportOnce(["--web"]);
  const check = [];
  const web = [];
  for (let round = 0; round < ROUNDS; round++) {
    check.push(exportOnce([]));
    web.push(exportOnce(["--web"]));
  }
  const ratio = median(web) / median(check);
  console.log(`project: ${project}`);
  console.log(`check build export  median ${(median(check) * 1000).toFixed(1)} ms  (${ROUNDS} runs)`);
  console.log(`web export          median ${(median(web) * 1000).toFixed(1)} ms  (${ROUNDS} runs)`);
  console.log(`web / check: ${ratio.toFixed(2)}×  (goal at most ${GOAL}×) ${ratio <= GOAL ? "ok" : "OVER"}`);
} finally {
  rmSync(scratch, { recursive: true, force: true });
}
