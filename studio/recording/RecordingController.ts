import { signal } from "@preact/signals";

import type { Recording } from "../../engine/runtime/replay/recording";
import { seededRandom } from "../../engine/sim/random";
import type { Preview } from "../canvas/Preview";
import { PlaySession } from "./PlaySession";
import type { ProjectRecordings } from "./ProjectRecordings";
import { readRecordingFile, recordingNameProblem, saveRecordingFile } from "./recordingFiles";

export type RecordingStatus =
  | { kind: "idle"; message?: string; tone?: "good" | "bad" }
  | { kind: "recording" }
  | { kind: "replaying"; name: string }
  | { kind: "diverged"; name: string; message: string }
  | { kind: "accepting"; name: string };

const FAST_SPEED = 4;

/** The record and replay buttons of play mode, over the preview's fixed-step session. */
export class RecordingController {
  readonly status = signal<RecordingStatus>({ kind: "idle" });
  /** Recordings made or read in this run of the studio, by name. */
  readonly known = signal<ReadonlyMap<string, Recording>>(new Map());
  private watching = 0;

  constructor(
    private readonly preview: Preview,
    readonly list: ProjectRecordings,
  ) {}

  /** "記録": a new play from the start, recorded until `stopRecording`. */
  async startRecording(): Promise<void> {
    if (this.status.value.kind !== "idle") return;
    const seed = Math.floor(Math.random() * 2 ** 31);
    this.status.value = { kind: "recording" };
    try {
      await this.begin(seed, null);
    } catch (error) {
      this.dismiss();
      this.status.value = { kind: "idle", message: error instanceof Error ? error.message : String(error), tone: "bad" };
    }
  }

  /** Ends the recording and saves it under `name`. */
  async stopRecording(name: string): Promise<void> {
    const session = this.preview.session;
    if (this.status.value.kind !== "recording" || !session) return;
    const recording = session.recording();
    this.release();
    await this.save(name, recording, "記録しました");
  }

  /** "再生して確認": plays the recording again in the preview and compares each checkpoint. */
  async replay(name: string, fast: boolean): Promise<void> {
    if (this.status.value.kind !== "idle") return;
    this.status.value = { kind: "replaying", name };
    try {
      const recording = this.known.value.get(name) ?? (await readRecordingFile(name, this.preview.studio.scenes));
      this.remember(name, recording);
      const session = await this.begin(recording.seed, recording);
      session.speed = fast ? FAST_SPEED : 1;
      this.watch(name);
    } catch (error) {
      this.status.value = { kind: "idle", message: error instanceof Error ? error.message : String(error), tone: "bad" };
    }
  }

  /** After a divergence: the replay runs on to its end and its course replaces the recording. */
  acceptNewRun(): void {
    const status = this.status.value;
    if (status.kind !== "diverged") return;
    this.preview.session?.continueUncompared();
    this.status.value = { kind: "accepting", name: status.name };
    this.watch(status.name);
  }

  /** Ends a replay or a divergence without writing anything. */
  dismiss(message?: string): void {
    this.release();
    this.status.value = { kind: "idle", message };
  }

  /** Reads the project's list of recordings again. */
  async refreshList(): Promise<void> {
    try {
      await this.list.refresh();
    } catch (error) {
      this.status.value = { kind: "idle", message: error instanceof Error ? error.message : String(error), tone: "bad" };
    }
  }

  async rename(from: string, to: string): Promise<void> {
    const problem = recordingNameProblem(to);
    if (problem) {
      this.status.value = { kind: "idle", message: problem, tone: "bad" };
      return;
    }
    await this.changeFiles(async () => {
      await this.list.rename(from, to);
      const known = new Map(this.known.value);
      const recording = known.get(from);
      known.delete(from);
      if (recording) known.set(to, recording);
      this.known.value = known;
    }, `「${from}」を「${to}」にしました`);
  }

  async remove(name: string): Promise<void> {
    await this.changeFiles(async () => {
      await this.list.remove(name);
      const known = new Map(this.known.value);
      known.delete(name);
      this.known.value = known;
    }, `「${name}」を削除しました`);
  }

  private async changeFiles(change: () => Promise<void>, done: string): Promise<void> {
    try {
      await change();
      this.status.value = { kind: "idle", message: done, tone: "good" };
    } catch (error) {
      this.status.value = { kind: "idle", message: error instanceof Error ? error.message : String(error), tone: "bad" };
    }
    await this.refreshList();
  }

  private async begin(seed: number, recording: Recording | null): Promise<PlaySession> {
    this.release();
    let session: PlaySession | null = null;
    const engine = await this.preview.startFresh(seededRandom(seed), () => session?.clock() ?? 0);
    const difficulty = recording?.difficulty ?? this.preview.studio.project.defaultDifficulty;
    engine.world.setDifficulty(difficulty);
    const studio = this.preview.studio;
    session = new PlaySession(engine, seed, difficulty, engine.scene.id, recording, (sceneId) => {
      const index = studio.scenes.findIndex((scene) => scene.id === sceneId);
      if (index >= 0) studio.selectScene(index);
      return index >= 0;
    });
    this.preview.session = session;
    return session;
  }

  private watch(name: string): void {
    cancelAnimationFrame(this.watching);
    const tick = () => {
      const session = this.preview.session;
      const status = this.status.value;
      if (!session || (status.kind !== "replaying" && status.kind !== "accepting")) return;
      const state = session.state;
      if (state.kind === "running") {
        this.watching = requestAnimationFrame(tick);
      } else if (state.kind === "diverged") {
        this.status.value = { kind: "diverged", name, message: state.divergence.message };
      } else if (status.kind === "accepting") {
        const recording = session.recording();
        this.release();
        void this.save(name, recording, "新しい結果を記録にしました");
      } else {
        this.release();
        this.status.value = state.kind === "matched" ? { kind: "idle", message: `「${name}」は記録どおりでした`, tone: "good" } : { kind: "idle" };
      }
    };
    this.watching = requestAnimationFrame(tick);
  }

  private async save(name: string, recording: Recording, done: string): Promise<void> {
    this.remember(name, recording);
    try {
      const where = await saveRecordingFile(name, recording);
      this.status.value = { kind: "idle", message: `${done}: ${where}`, tone: "good" };
    } catch (error) {
      this.status.value = { kind: "idle", message: `記録を保存できませんでした: ${error instanceof Error ? error.message : String(error)}`, tone: "bad" };
    }
  }

  private remember(name: string, recording: Recording): void {
    const known = new Map(this.known.value);
    known.set(name, recording);
    this.known.value = known;
    this.list.note(name);
  }

  private release(): void {
    cancelAnimationFrame(this.watching);
    this.preview.session?.release();
    this.preview.session = null;
  }
}
