// Start-up benchmark: the studio opening the sample to an interactive editor (tree, inspector and a drawn
// preview), against the player reaching its first frame on the same project, with the same executable in
// the same run. Each side starts ROUNDS times, alternating; the times are the pages' own marks
// (milliseconds since navigation start), so the process and web view start-up common to both is left out.
// Run: xvfb-run -a node bench/studio/startup.mjs   (POKIRA_PLAYER_BINARY names the build, default build/host/pokira-player)
import { cp, copyFile, mkdir, mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

import { WebDriverSession } from "../../tests/desktop/webdriver.mjs";

const ROUNDS = 5;
const root = resolve(import.meta.dirname, "../..");
const binary = process.env.POKIRA_PLAYER_BINARY ?? join(root, "build", "host", "pokira-player");
const driver = process.env.WEBKIT_WEBDRIVER ?? "WebKitWebDriver";

async function markTimes(executable, args, env, marks) {
  const session = await WebDriverSession.start({ driver, binary: executable, args: ["--automation", ...args], env });
  try {
    return await session.waitFor(
      `const times = ${JSON.stringify(marks)}.map((name) => performance.getEntriesByName(name)[0]?.startTime);
       return times.every((time) => time !== undefined) ? times : null;`,
      (value) => value !== null,
      120_000,
    );
  } finally {
    await session.stop();
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const folder = await mkdtemp(join(tmpdir(), "pokira-startup-bench-"));
try {
  const home = join(folder, "home");
  const env = { HOME: home, XDG_CONFIG_HOME: join(home, ".config"), XDG_CACHE_HOME: join(home, ".cache"), POKIRA_WEBROOT: "" };
  const project = join(folder, "project");
  await cp(join(root, "sample"), project, { recursive: true });
  // The author's build under its own name, given the project; the exported game beside a gamedata copy.
  await mkdir(join(folder, "studio"));
  await copyFile(binary, join(folder, "studio", "pokira-player"));
  await mkdir(join(folder, "game"));
  await copyFile(binary, join(folder, "game", "SampleGame"));
  await cp(project, join(folder, "game", "gamedata"), { recursive: true });

  const editor = [];
  const studio = [];
  const player = [];
  for (let round = 0; round < ROUNDS; round++) {
    const marks = await markTimes(join(folder, "studio", "pokira-player"), [project], env, ["studio:editor", "studio:interactive"]);
    editor.push(marks[0]);
    studio.push(marks[1]);
    player.push((await markTimes(join(folder, "game", "SampleGame"), [], env, ["player:first-frame"]))[0]);
  }
  const list = (values) => values.map((t) => t.toFixed(0)).join(", ");
  const p = median(player);
  console.log(`player, sample to its first frame              median ${p.toFixed(0)} ms  (${list(player)})`);
  console.log(`studio, editor panes drawn                     median ${median(editor).toFixed(0)} ms  (${list(editor)})  ratio ${(median(editor) / p).toFixed(2)}×`);
  console.log(`studio, editor with its preview drawn          median ${median(studio).toFixed(0)} ms  (${list(studio)})  ratio ${(median(studio) / p).toFixed(2)}×  (target at most 1.5×)`);
} finally {
  await rm(folder, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
}
