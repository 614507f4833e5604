import type { DeterministicPlay } from "./DeterministicPlay";
import { RECORDING_FORMAT, RECORDING_FORMAT_VERSION, type Checkpoint, type RecordedInput, type Recording } from "./recording";

/**
 * Records a deterministic play as it runs: each pointer event with the frame it came before, and a
 * checkpoint after every scene change, every second and at the end.
 */
export class PlayRecorder {
  private readonly input: RecordedInput[] = [];
  private readonly checkpoints: Checkpoint[] = [];
  private readonly framesPerCheckpoint: number;

  constructor(
    readonly play: DeterministicPlay,
    private readonly seed: number,
    private readonly difficulty: string,
  ) {
    this.framesPerCheckpoint = Math.max(1, Math.round(1000 / play.stepMs));
  }

  pointer(type: RecordedInput["type"], x: number, y: number): void {
    const event = { frame: this.play.frame, type, x, y };
    this.input.push(event);
    this.play.input(event);
  }

  step(): void {
    this.play.step();
    if (this.play.sceneChanged || this.play.frame % this.framesPerCheckpoint === 0) this.checkpoints.push(this.play.checkpoint());
  }

  /** The recording so far, ending with a checkpoint of the last frame stepped. */
  finish(startScene: string): Recording {
    const frames = this.play.frame;
    const checkpoints = [...this.checkpoints];
    if (frames > 0 && checkpoints.at(-1)?.frame !== frames - 1) checkpoints.push(this.play.checkpoint());
    return {
      format: RECORDING_FORMAT,
      formatVersion: RECORDING_FORMAT_VERSION,
      seed: this.seed,
      difficulty: this.difficulty,
      startScene,
      stepMs: this.play.stepMs,
      frames,
      // Events after the last step would never be replayed.
      input: this.input.filter((event) => event.frame < frames),
      checkpoints,
    };
  }
}
