// Start-up benchmark: from the process start to the first drawn frame, in the same executable and the same
// run, each side ROUNDS times, alternating:
//   - the exported game (a release export of the sample, as its players receive it) to its first drawn frame;
//   - the studio opening the sample, to its editor panes drawn, and to the end of the first frame that drew
//     its preview (target at most 1.5× the game).
// Process start, libraries and web view start-up are included on both sides: the start is the host
// process's own start time (/proc), the ends are the pages' clocks on the wall clock.
// Run: xvfb-run -a node bench/studio/startup.mjs   (POKIRA_PLAYER_BINARY names the build, default build/host/pokira-player)
import { execFile } from "node:child_process";
import { cp, copyFile, mkdir, mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { promisify } from "node:util";

import { WebDriverSession } from "../../tests/desktop/webdriver.mjs";
import { hostStartEpochMs } from "../processes.mjs";

const ROUNDS = 5;
const root = resolve(import.meta.dirname, "../..");
const binary = process.env.POKIRA_PLAYER_BINARY ?? join(root, "build", "host", "pokira-player");
const driver = process.env.WEBKIT_WEBDRIVER ?? "WebKitWebDriver";

/** Milliseconds from the host's process start to each of `ends`, page expressions giving a page-clock time or null. */
async function startTimes(executable, args, env, ends) {
  const session = await WebDriverSession.start({ driver, binary: executable, args: ["--automation", ...args], env });
  try {
    const times = await session.waitFor(
      `const times = [${ends.join(", ")}];
       return times.every((time) => time !== undefined && time !== null) ? times.map((time) => performance.timeOrigin + time) : null;`,
      (value) => value !== null,
      120_000,
    );
    const started = await hostStartEpochMs(session.driverProcess.pid);
    return times.map((time) => time - started);
  } finally {
    await session.stop();
  }
}

const mark = (name) => `performance.getEntriesByName(${JSON.stringify(name)})[0]?.startTime`;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const folder = await mkdtemp(join(tmpdir(), "pokira-startup-bench-"));
try {
  const home = join(folder, "home");
  const env = { HOME: home, XDG_CONFIG_HOME: join(home, ".config"), XDG_CACHE_HOME: join(home, ".cache"), POKIRA_WEBROOT: "" };
  const project = join(folder, "project");
  await cp(join(root, "sample"), project, { recursive: true });
  // The author's build under its own name, given the project; the game as a release export of it.
  await mkdir(join(folder, "studio"));
  await copyFile(binary, join(folder, "studio", "pokira-player"));
  const { stdout } = await promisify(execFile)(binary, ["--export", join(folder, "game"), "--release", project]);
  const game = join(folder, "game", JSON.parse(stdout.trim().split("\n").at(-1)).exe);

  const editor = [];
  const studio = [];
  const player = [];
  for (let round = 0; round < ROUNDS; round++) {
    // The studio marks the end of the frame that first drew its preview: its mark's frame callback runs
    // right after the preview's first one.
    const times = await startTimes(join(folder, "studio", "pokira-player"), [project], env, [mark("studio:editor"), mark("studio:interactive")]);
    editor.push(times[0]);
    studio.push(times[1]);
    player.push((await startTimes(game, [], env, ["window.pokira?.app.firstFrameMs"]))[0]);
  }
  const list = (values) => values.map((t) => t.toFixed(0)).join(", ");
  const p = median(player);
  console.log("from the host's process start:");
  console.log(`game (release export), to its first drawn frame  median ${p.toFixed(0)} ms  (${list(player)})`);
  console.log(`studio, editor panes drawn                        median ${median(editor).toFixed(0)} ms  (${list(editor)})  ratio ${(median(editor) / p).toFixed(2)}×`);
  console.log(`studio, first frame that drew its preview         median ${median(studio).toFixed(0)} ms  (${list(studio)})  ratio ${(median(studio) / p).toFixed(2)}×  (target at most 1.5×)`);
} finally {
  await rm(folder, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
}
