import { signal } from "@preact/signals";

import { invoke, isDesktop } from "../../engine/shell/shell";
import type { Preview } from "../canvas/Preview";
import { readSnapshot, takeSnapshot } from "./playSnapshot";
import { recordingNameProblem } from "./recordingFiles";

/** A plain browser keeps them in the page's storage, the desktop in the project's .pokira/snapshots. */
const STORAGE_PREFIX = "pokira.snapshot.";

/** "ここを保存" and "ここから": moments of a play kept by name, to start a test from any of them. */
export class SnapshotShelf {
  readonly names = signal<readonly string[]>([]);
  readonly message = signal<{ text: string; tone: "good" | "bad" } | null>(null);

  constructor(
    private readonly preview: Preview,
    private readonly beforeStart: () => void,
  ) {}

  async refresh(): Promise<void> {
    try {
      this.names.value = isDesktop()
        ? await invoke<string[]>("list_snapshots")
        : Object.keys(localStorage)
            .filter((key) => key.startsWith(STORAGE_PREFIX))
            .map((key) => key.slice(STORAGE_PREFIX.length))
            .sort();
    } catch (error) {
      this.fail(error);
    }
  }

  /** "ここを保存": the preview's scene and World as they are now. */
  async keep(name: string): Promise<void> {
    const engine = this.preview.engine;
    const problem = recordingNameProblem(name);
    if (problem || !engine) {
      this.message.value = { text: problem ?? "プレビューの準備中です", tone: "bad" };
      return;
    }
    const text = `${JSON.stringify(takeSnapshot(engine.scene.id, engine.world), null, 2)}\n`;
    try {
      if (isDesktop()) await invoke("write_snapshot", { name, text });
      else localStorage.setItem(STORAGE_PREFIX + name, text);
      this.message.value = { text: `「${name}」を保存しました（${engine.scene.id}）`, tone: "good" };
    } catch (error) {
      this.fail(error);
    }
    await this.refresh();
  }

  /** "ここから": play mode from the kept moment, or why it cannot start. */
  async start(name: string): Promise<void> {
    try {
      const text = isDesktop() ? await invoke<string>("read_snapshot", { name }) : localStorage.getItem(STORAGE_PREFIX + name);
      if (text === null) throw new Error(`スナップショット「${name}」がありません`);
      let raw: unknown;
      try {
        raw = JSON.parse(text);
      } catch {
        throw new Error("スナップショットの JSON を読めませんでした");
      }
      const engine = this.preview.engine;
      if (!engine) throw new Error("プレビューの準備中です");
      // The World checks the ids against the definitions it holds: the project's, whichever scene runs.
      const { scene, world } = readSnapshot(raw, this.preview.studio.scenes, engine.world);
      this.beforeStart();
      await this.preview.startFrom(scene, world);
      this.message.value = { text: `「${name}」から始めました`, tone: "good" };
    } catch (error) {
      this.fail(error);
    }
  }

  private fail(error: unknown): void {
    this.message.value = { text: error instanceof Error ? error.message : String(error), tone: "bad" };
  }
}
