// The sample's recorded play-through (title → wheel → paint → kiln) as benchmark input, replayed without a
// window: every frame is stepped and drawn into a surface that presents nothing.
//  1. Replay: the whole replay with its checkpoint comparisons, as a ratio to the same frames stepped and
//     drawn from the same input without comparing (the floor).
//  2. Timeline: the studio's play timeline attached (rows, effects before → after, world events, speech,
//     gauge readings) against the same replay without it, both sides alternating, per scene; the cost is
//     given as a share of a frame's time on the busiest scene.
// Run: node bench/run.mjs bench/replay/replay.bench.ts

import { readFileSync } from "node:fs";
import { join } from "node:path";
import { loadProjectFolder } from "../../engine/runtime/replay/projectFolder";
import { DeterministicPlay } from "../../engine/runtime/replay/DeterministicPlay";
import { parseRecording } from "../../engine/runtime/replay/recording";
import { Replayer } from "../../engine/runtime/replay/Replayer";
import { PlayTimeline } from "../../studio/timeline/PlayTimeline";

const ROUNDS = 9;
const SAMPLE = join(process.cwd(), "sample");

const loaded = await loadProjectFolder(SAMPLE);
const recording = parseRecording(JSON.parse(readFileSync(join(SAMPLE, "recordings/playthrough.json"), "utf8")), loaded.scenes);

/** Frame times by scene in one replay, with or without the timeline. */
function replay(withTimeline: boolean): Map<string, { ms: number; frames: number }> {
  const replayer = new Replayer(loaded.project, loaded.scenes, recording);
  const timeline = withTimeline ? new PlayTimeline() : null;
  timeline?.attach(replayer.play.engine);
  const byScene = new Map<string, { ms: number; frames: number }>();
  for (;;) {
    const scene = replayer.play.engine.scene.id;
    const started = performance.now();
    const progress = replayer.advance(1);
    timeline?.poll();
    const entry = byScene.get(scene) ?? { ms: 0, frames: 0 };
    entry.ms += performance.now() - started;
    entry.frames++;
    byScene.set(scene, entry);
    if (progress.kind !== "running") break;
  }
  return byScene;
}

/** The same frames from the same input, nothing compared. */
function floor(): number {
  const play = new DeterministicPlay(loaded.project, loaded.scenes, recording.startScene, recording);
  let next = 0;
  const started = performance.now();
  while (play.frame < recording.frames) {
    while (next < recording.input.length && recording.input[next].frame === play.frame) play.input(recording.input[next++]);
    play.step();
  }
  return performance.now() - started;
}

function total(byScene: Map<string, { ms: number }>): number {
  return [...byScene.values()].reduce((sum, entry) => sum + entry.ms, 0);
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Warm up both paths.
replay(false);
replay(true);
floor();

const floors: number[] = [];
const plain: Map<string, { ms: number; frames: number }>[] = [];
const timed: Map<string, { ms: number; frames: number }>[] = [];
// Which side runs first swaps every round, so that neither always follows the floor's garbage.
for (let round = 0; round < ROUNDS; round++) {
  floors.push(floor());
  if (round % 2 === 0) {
    plain.push(replay(false));
    timed.push(replay(true));
  } else {
    timed.push(replay(true));
    plain.push(replay(false));
  }
}

const replayMs = median(plain.map(total));
const floorMs = median(floors);
console.log(`play-through: ${recording.frames} frames, ${(recording.frames * recording.stepMs / 1000).toFixed(1)} s of play`);
console.log(`1. replay with checkpoints ${replayMs.toFixed(1)} ms, floor (same frames, no comparing) ${floorMs.toFixed(1)} ms, ratio ${(replayMs / floorMs).toFixed(3)}`);

console.log("2. timeline cost per frame, by scene (median of rounds; both sides alternate):");
let busiest = { scene: "", plain: 0, timed: 0 };
for (const scene of plain[0].keys()) {
  const frames = plain[0].get(scene)!.frames;
  const without = median(plain.map((run) => run.get(scene)!.ms)) / frames;
  const withTimeline = median(timed.map((run) => run.get(scene)!.ms)) / frames;
  console.log(`   ${scene.padEnd(6)} ${frames} frames: without ${(without * 1000).toFixed(1)} µs, with ${(withTimeline * 1000).toFixed(1)} µs, ratio ${(withTimeline / without).toFixed(3)}`);
  if (without > busiest.plain) busiest = { scene, plain: without, timed: withTimeline };
}
const frameBudget = 1000 / 60;
console.log(
  `   busiest scene "${busiest.scene}": the timeline adds ${((busiest.timed - busiest.plain) * 1000).toFixed(1)} µs per frame, ` +
    `${(((busiest.timed - busiest.plain) / frameBudget) * 100).toFixed(2)} % of a 60 Hz frame, ${(((busiest.timed - busiest.plain) / busiest.plain) * 100).toFixed(1)} % of the headless frame's own time`,
);
