import type { Size } from "../../engine/content/types";
import type { Engine } from "../../engine/runtime/Engine";
import { compareCheckpoint, takeCheckpoint, type Divergence } from "../../engine/runtime/replay/checkpoint";
import { DEFAULT_STEP_MS } from "../../engine/runtime/replay/DeterministicPlay";
import {
  RECORDING_FORMAT,
  RECORDING_FORMAT_VERSION,
  type Checkpoint,
  type RecordedInput,
  type Recording,
} from "../../engine/runtime/replay/recording";

/** Steps a display frame may catch up on: a stalled page does not race through seconds of play. */
const MAX_STEPS_PER_FRAME = 16;

export type SessionState = { kind: "running" } | { kind: "diverged"; divergence: Divergence } | { kind: "matched" } | { kind: "stopped" };

/**
 * The preview's engine stepped as a recording is: fixed steps, a clock that is the step count, the engine's
 * random source seeded by the caller. Records the author's pointer input with its checkpoints, or replays a
 * recording's input and compares each of its checkpoints. A scene change holds the steps until the
 * preview has entered the new scene, as a replay without a window enters it at once.
 */
export class PlaySession {
  readonly stepMs: number;
  frame = 0;
  state: SessionState = { kind: "running" };
  /** Steps per display frame's worth of time: 1 plays at normal speed, more fast-forwards a replay. */
  speed = 1;
  private now = 0;
  private carry = 0;
  private waitingForScene = false;
  private readonly input: RecordedInput[] = [];
  private readonly checkpoints: Checkpoint[] = [];
  private nextInput = 0;
  private nextCheckpoint = 0;
  private readonly framesPerCheckpoint: number;
  /** After a divergence the author may let the replay run on to take its course as the new recording. */
  private comparing: boolean;

  constructor(
    readonly engine: Engine,
    readonly seed: number,
    readonly difficulty: string,
    readonly startScene: string,
    readonly replaying: Recording | null,
    private readonly switchScene: (sceneId: string) => boolean,
  ) {
    this.stepMs = replaying?.stepMs ?? DEFAULT_STEP_MS;
    this.framesPerCheckpoint = Math.max(1, Math.round(1000 / this.stepMs));
    this.comparing = replaying !== null;
  }

  private releasedAt: number | null = null;

  /** The engine's clock: play time by steps, and on from there by the page's clock once the session is released. */
  readonly clock = (): number => (this.releasedAt === null ? this.now : this.now + performance.now() - this.releasedAt);

  /** The preview plays on with the engine by the display's frames. */
  release(): void {
    this.stop();
    this.releasedAt ??= performance.now();
  }

  get running(): boolean {
    return this.state.kind === "running";
  }

  /** A pointer event from the stage in surface pixels; recorded in virtual-screen pixels. A replay plays its own input only. */
  pointer(type: RecordedInput["type"], x: number, y: number, surface: Size): void {
    if (this.replaying || !this.running) return;
    const area = this.engine.screenArea(surface);
    this.input.push({ frame: this.frame, type, x: (x - area.padX) / area.scale, y: (y - area.padY) / area.scale });
    this.apply(type, x, y, surface);
  }

  /** The display frame's time, stepped in fixed steps. */
  advance(dtMs: number, surface: Size): void {
    if (!this.running) return;
    this.carry = Math.min(this.carry + dtMs * this.speed, this.stepMs * MAX_STEPS_PER_FRAME * this.speed);
    while (this.carry >= this.stepMs && this.running && !this.waitingForScene) {
      this.carry -= this.stepMs;
      this.step(surface);
    }
  }

  /** The preview has entered the scene the last step asked for. */
  sceneEntered(): void {
    if (!this.waitingForScene) return;
    this.waitingForScene = false;
    this.takeCheckpoint();
    this.checkEnd();
  }

  /** Lets a diverged replay run to its end without comparing, so that its course can become the recording. */
  continueUncompared(): void {
    if (this.state.kind !== "diverged") return;
    this.comparing = false;
    this.state = { kind: "running" };
  }

  stop(): void {
    if (this.running) this.state = { kind: "stopped" };
  }

  /** The play as a recording: the author's input (or the replayed one) and the checkpoints taken. */
  recording(): Recording {
    const frames = this.frame;
    const checkpoints = [...this.checkpoints];
    if (frames > 0 && checkpoints.at(-1)?.frame !== frames - 1) checkpoints.push(takeCheckpoint(frames - 1, this.engine.scene.id, this.engine.world));
    return {
      format: RECORDING_FORMAT,
      formatVersion: RECORDING_FORMAT_VERSION,
      seed: this.seed,
      difficulty: this.difficulty,
      startScene: this.startScene,
      stepMs: this.stepMs,
      frames,
      input: (this.replaying?.input ?? this.input).filter((event) => event.frame < frames),
      checkpoints,
    };
  }

  private step(surface: Size): void {
    const replayInput = this.replaying?.input;
    if (replayInput) {
      const area = this.engine.screenArea(surface);
      while (this.nextInput < replayInput.length && replayInput[this.nextInput].frame === this.frame) {
        const event = replayInput[this.nextInput++];
        this.apply(event.type, area.padX + event.x * area.scale, area.padY + event.y * area.scale, surface);
      }
    }
    this.now += this.stepMs;
    this.engine.update(this.stepMs);
    const sceneId = this.engine.takeSceneRequest();
    this.frame++;
    if (sceneId !== null && this.switchScene(sceneId)) {
      this.waitingForScene = true;
      return;
    }
    if (this.frame % this.framesPerCheckpoint === 0) this.takeCheckpoint();
    this.checkEnd();
  }

  private apply(type: RecordedInput["type"], x: number, y: number, surface: Size): void {
    if (type === "down") this.engine.pointerDown(x, y, surface);
    else if (type === "move") this.engine.pointerMove(x, y, surface);
    else this.engine.pointerUp();
  }

  private takeCheckpoint(): void {
    const checkpoint = takeCheckpoint(this.frame - 1, this.engine.scene.id, this.engine.world);
    this.checkpoints.push(checkpoint);
    const expected = this.replaying?.checkpoints;
    if (!expected) return;
    while (this.nextCheckpoint < expected.length && expected[this.nextCheckpoint].frame < checkpoint.frame) this.nextCheckpoint++;
    const recorded = expected[this.nextCheckpoint];
    if (!this.comparing || recorded?.frame !== checkpoint.frame) return;
    this.nextCheckpoint++;
    const divergence = compareCheckpoint(recorded, checkpoint, this.engine.world, this.stepMs);
    if (divergence) this.state = { kind: "diverged", divergence };
  }

  private checkEnd(): void {
    if (this.running && this.replaying && this.frame >= this.replaying.frames) this.state = { kind: "matched" };
  }
}
