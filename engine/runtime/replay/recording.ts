import type { SceneDoc } from "../../content/types";
import { isFiniteNumber, isRecord } from "../../sim/jsonValues";

/** Raised in the format a recording file holds; another one is refused, never guessed at. */
export const RECORDING_FORMAT_VERSION = 1;
export const RECORDING_FORMAT = "pokira-recording";
/** The folder of a project that holds its recordings; never exported. */
export const RECORDINGS_FOLDER = "recordings";

/** One pointer event in virtual-screen pixels, applied before the frame of its number is stepped. */
export interface RecordedInput {
  frame: number;
  type: "down" | "move" | "up";
  x: number;
  y: number;
}

/** What is compared: the running scene and every gauge, state and flag of the World after a frame. */
export interface Checkpoint {
  frame: number;
  scene: string;
  gauges: Record<string, number>;
  states: Record<string, number>;
  flags: Record<string, boolean>;
}

/**
 * A play-through: with the same project, difficulty, seed and fixed step, the input reproduces every
 * checkpoint exactly.
 */
export interface Recording {
  format: typeof RECORDING_FORMAT;
  formatVersion: typeof RECORDING_FORMAT_VERSION;
  seed: number;
  difficulty: string;
  startScene: string;
  stepMs: number;
  frames: number;
  input: RecordedInput[];
  checkpoints: Checkpoint[];
}

const INPUT_TYPES = new Set(["down", "move", "up"]);

/**
 * The recording in `raw`, checked against the scenes of the project it is to be replayed on. Fails with the
 * Japanese message an author reads: another format version, a scene the project no longer has, or content
 * that is not a recording.
 */
export function parseRecording(raw: unknown, scenes: readonly SceneDoc[]): Recording {
  if (!isRecord(raw) || raw.format !== RECORDING_FORMAT) throw new Error("記録ファイルの形式ではありません");
  if (raw.formatVersion !== RECORDING_FORMAT_VERSION) {
    throw new Error(`記録の形式のバージョンが違います（ファイル: ${String(raw.formatVersion)} / このスタジオ: ${RECORDING_FORMAT_VERSION}）`);
  }
  const { seed, difficulty, startScene, stepMs, frames, input, checkpoints } = raw;
  const broken = (what: string) => new Error(`記録が壊れています（${what}）`);
  if (!isFiniteNumber(seed)) throw broken("seed");
  if (typeof difficulty !== "string") throw broken("difficulty");
  if (typeof startScene !== "string") throw broken("startScene");
  if (!isFiniteNumber(stepMs) || stepMs <= 0 || stepMs > 1000) throw broken("stepMs");
  if (!Number.isInteger(frames) || (frames as number) < 0) throw broken("frames");
  if (!Array.isArray(input) || !input.every((event) => isInput(event, frames as number))) throw broken("input");
  if (!Array.isArray(checkpoints) || !checkpoints.every((checkpoint) => isCheckpoint(checkpoint, frames as number))) throw broken("checkpoints");
  const known = new Set(scenes.map((scene) => scene.id));
  const missing = [startScene, ...checkpoints.map((checkpoint) => (checkpoint as Checkpoint).scene)].find((id) => !known.has(id));
  if (missing !== undefined) throw new Error(`記録にあるシーン "${missing}" がプロジェクトにありません`);
  return raw as unknown as Recording;
}

function isInput(event: unknown, frames: number): boolean {
  return (
    isRecord(event) &&
    Number.isInteger(event.frame) &&
    (event.frame as number) >= 0 &&
    (event.frame as number) < frames &&
    INPUT_TYPES.has(event.type as string) &&
    isFiniteNumber(event.x) &&
    isFiniteNumber(event.y)
  );
}

function isCheckpoint(checkpoint: unknown, frames: number): boolean {
  if (!isRecord(checkpoint)) return false;
  const { frame, scene, gauges, states, flags } = checkpoint;
  return (
    Number.isInteger(frame) &&
    (frame as number) >= 0 &&
    (frame as number) < frames &&
    typeof scene === "string" &&
    valuesAre(gauges, isFiniteNumber) &&
    valuesAre(states, isFiniteNumber) &&
    valuesAre(flags, (value) => typeof value === "boolean")
  );
}

function valuesAre(record: unknown, test: (value: unknown) => boolean): boolean {
  return isRecord(record) && Object.values(record).every(test);
}
