import { effect, signal } from "@preact/signals";

import { isRecord } from "../../engine/sim/jsonValues";
import { invoke } from "../../engine/shell/shell";
import type { ProjectDoc, SceneDoc } from "../../engine/content/types";
import { restoreRecord } from "../store/restoreInPlace";
import type { ProjectFile, StudioStore } from "../store/StudioStore";

/** The longest an unjournalled change waits before the unsaved documents are written down. */
export const JOURNAL_DELAY_MS = 3000;

/**
 * What the journal holds: when it was written, the save generation of the files it was edited on top
 * of, and the files a save would write.
 */
export interface JournalText {
  savedAt: number;
  generation: number;
  files: ProjectFile[];
}

/** A save that was cut short: the files that hold its new text and those still holding the old one. */
export interface InterruptedSave {
  written: string[];
  unwritten: string[];
}

/** What an open finds: a journal worth offering, and what a cut-short save left. */
export interface LeftOver {
  journal: JournalText | null;
  interrupted: InterruptedSave | null;
}

interface RecoveryAnswer {
  journal: string | null;
  generation: number;
  interrupted: InterruptedSave | null;
}

export const RESTORED_LABEL = "保存されていない変更を復元";

/** Reads a journal text; a text that is not one reads as nothing to restore. */
export function parseJournal(text: string): JournalText | null {
  try {
    const value = JSON.parse(text) as JournalText;
    // A journal of an earlier studio has no generation: it was edited on files never saved this way.
    if (isRecord(value) && value.generation === undefined) value.generation = 0;
    const valid = typeof value.generation === "number" && typeof value.savedAt === "number" && Array.isArray(value.files) && value.files.length > 0 &&
      value.files.every((file) => typeof file?.path === "string" && typeof file.text === "string") && value.files[0]!.path === "project.json";
    return valid ? value : null;
  } catch {
    return null;
  }
}

/** Puts the journal's documents in place of the loaded ones, as one undoable step that leaves the project unsaved. */
export function restoreJournal(store: StudioStore, journal: JournalText): void {
  const [projectFile, ...sceneFiles] = journal.files;
  const project = JSON.parse(projectFile!.text) as ProjectDoc;
  // The journal's project.json lists the unreadable scene files too, which the store keeps out of its list.
  const unreadable = new Set(store.unreadableScenes.map((scene) => scene.path));
  project.scenes = project.scenes.filter((path) => !unreadable.has(path));
  const scenes = sceneFiles.map((file) => JSON.parse(file.text) as SceneDoc);
  store.edit(RESTORED_LABEL, () => {
    restoreRecord(store.project as unknown as Record<string, unknown>, project as unknown as Record<string, unknown>);
    const live = store.scenes;
    scenes.forEach((scene, index) => {
      const existing = live[index];
      if (existing) restoreRecord(existing as unknown as Record<string, unknown>, scene as unknown as Record<string, unknown>);
      else live[index] = scene;
    });
    live.length = scenes.length;
  });
}

/** Whether the journal's files say anything the loaded files do not. */
function differs(journal: JournalText, loaded: ProjectFile[]): boolean {
  return journal.files.length !== loaded.length || journal.files.some((file, index) => file.path !== loaded[index]!.path || file.text !== loaded[index]!.text);
}

/**
 * Keeps the unsaved documents in the project's recovery journal through the host: written at most
 * `JOURNAL_DELAY_MS` after the first change it does not hold yet, however steadily edits follow, and
 * removed once a save has completed and the store is clean. A write that fails is shown in the status
 * bar until one succeeds: the save remains the author's way to keep their work, but they must know
 * that the safety copy is gone.
 */
export class RecoveryJournal {
  /** Why the last write failed; empty while the journal can be written. */
  readonly failure = signal("");
  private timer: ReturnType<typeof setTimeout> | undefined;
  private written = false;
  private writing: Promise<void> = Promise.resolve();
  private stopWatching: (() => void) | undefined;

  /** `generation` is the save generation the documents on disk are at. */
  constructor(
    private readonly store: StudioStore,
    private readonly generation: () => number,
  ) {}

  /** From now on a store that turns clean (a save) removes the journal. */
  start(): void {
    let wasDirty = this.store.dirty;
    this.stopWatching = effect(() => {
      const dirty = this.store.dirty;
      if (wasDirty && !dirty) void this.clear();
      wasDirty = dirty;
    });
  }

  /** Called on every change of the documents; a write already due is not put off by later changes. */
  schedule(): void {
    if (this.timer === undefined) this.timer = setTimeout(() => void this.write(), JOURNAL_DELAY_MS);
  }

  /** Whether a change waits to be written down. */
  get pending(): boolean {
    return this.timer !== undefined;
  }

  write(): Promise<void> {
    this.cancelTimer();
    if (!this.store.loaded || !this.store.dirty) return Promise.resolve();
    const journal: JournalText = { savedAt: Date.now(), generation: this.generation(), files: this.store.serialize() };
    this.writing = invoke("write_recovery", { text: JSON.stringify(journal) }).then(
      () => {
        this.written = true;
        this.failure.value = "";
      },
      (error: unknown) => {
        this.failure.value = error instanceof Error ? error.message : String(error);
      },
    );
    return this.writing;
  }

  private cancelTimer(): void {
    clearTimeout(this.timer);
    this.timer = undefined;
  }

  /** Waits for a write under way, so that a journal finished after the clear cannot outlive it. */
  async clear(): Promise<void> {
    this.cancelTimer();
    await this.writing;
    if (!this.written) return;
    this.written = false;
    try {
      await invoke("clear_recovery");
    } catch (error) {
      console.warn("書き留めた変更を消せませんでした:", error);
    }
  }

  /**
   * What an earlier run left: its journal when that holds edits beyond the `loaded` files and was made
   * on top of the files' save generation (or a save was cut short since), and the cut-short save. The
   * result's generation is where the files on disk stand.
   */
  async leftOver(loaded: ProjectFile[]): Promise<LeftOver & { generation: number }> {
    const answer = await invoke<RecoveryAnswer>("read_recovery");
    if (answer.journal !== null) this.written = true;
    const journal = answer.journal === null ? null : parseJournal(answer.journal);
    const offered = journal && (answer.interrupted || journal.generation === answer.generation) && differs(journal, loaded) ? journal : null;
    return { journal: offered, interrupted: answer.interrupted, generation: answer.generation };
  }

  stop(): void {
    this.cancelTimer();
    this.stopWatching?.();
  }
}
