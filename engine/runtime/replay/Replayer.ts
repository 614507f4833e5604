import type { ProjectDoc, SceneDoc } from "../../content/types";
import { compareCheckpoint, type Divergence } from "./checkpoint";
import { DeterministicPlay, type DeterministicOptions } from "./DeterministicPlay";
import type { Recording } from "./recording";

export type ReplayProgress = { kind: "running" } | { kind: "diverged"; divergence: Divergence } | { kind: "matched" };

/** Plays a recording again frame by frame and compares each of its checkpoints as it is reached. */
export class Replayer {
  readonly play: DeterministicPlay;
  private nextInput = 0;
  private nextCheckpoint = 0;
  private result: ReplayProgress = { kind: "running" };

  constructor(
    project: ProjectDoc,
    scenes: readonly SceneDoc[],
    readonly recording: Recording,
    host: Pick<DeterministicOptions, "pictures" | "text"> = {},
  ) {
    const { seed, difficulty, stepMs } = recording;
    this.play = new DeterministicPlay(project, scenes, recording.startScene, { seed, difficulty, stepMs, ...host });
  }

  get progress(): ReplayProgress {
    return this.result;
  }

  /** Steps up to `frames` frames; stops at the end or at the first divergent checkpoint. */
  advance(frames: number): ReplayProgress {
    const { input, checkpoints } = this.recording;
    for (let n = 0; n < frames && this.result.kind === "running"; n++) {
      if (this.play.frame >= this.recording.frames) {
        this.result = { kind: "matched" };
        break;
      }
      while (this.nextInput < input.length && input[this.nextInput].frame === this.play.frame) this.play.input(input[this.nextInput++]);
      this.play.step();
      const frame = this.play.frame - 1;
      while (this.nextCheckpoint < checkpoints.length && checkpoints[this.nextCheckpoint].frame === frame) {
        const divergence = compareCheckpoint(checkpoints[this.nextCheckpoint++], this.play.checkpoint(), this.play.engine.world, this.play.stepMs);
        if (divergence) this.result = { kind: "diverged", divergence };
      }
      if (this.result.kind === "running" && this.play.frame >= this.recording.frames) this.result = { kind: "matched" };
    }
    return this.result;
  }

  /** Runs to the end or the first divergence. */
  run(): ReplayProgress {
    return this.advance(Number.POSITIVE_INFINITY);
  }
}
