import { effect } from "@preact/signals";

import { invoke } from "../../engine/shell/shell";
import type { ProjectDoc, SceneDoc } from "../../engine/content/types";
import { restoreRecord } from "../store/restoreInPlace";
import type { ProjectFile, StudioStore } from "../store/StudioStore";

/** How long after the last change the unsaved documents are written down. */
export const JOURNAL_DELAY_MS = 3000;

/** What the journal holds: when it was written and the files a save would write. */
export interface JournalText {
  savedAt: number;
  files: ProjectFile[];
}

export const RESTORED_LABEL = "保存されていない変更を復元";

/** Reads a journal text; a text that is not one reads as nothing to restore. */
export function parseJournal(text: string): JournalText | null {
  try {
    const value = JSON.parse(text) as JournalText;
    const valid = typeof value.savedAt === "number" && Array.isArray(value.files) && value.files.length > 0 &&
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

/**
 * Keeps the unsaved documents in the project's recovery journal through the host: written a few
 * seconds after the last change while the store is dirty, removed once it is clean again. Failures are
 * logged only: the journal is a safety net, and the save remains the author's way to keep their work.
 */
export class RecoveryJournal {
  private timer: ReturnType<typeof setTimeout> | undefined;
  private written = false;
  private writing: Promise<void> = Promise.resolve();
  private stopWatching: (() => void) | undefined;

  constructor(private readonly store: StudioStore) {}

  /** From now on a store that turns clean (a save) removes the journal. */
  start(): void {
    let wasDirty = this.store.dirty;
    this.stopWatching = effect(() => {
      const dirty = this.store.dirty;
      if (wasDirty && !dirty) void this.clear();
      wasDirty = dirty;
    });
  }

  /** Called on every change of the documents. */
  schedule(): void {
    clearTimeout(this.timer);
    this.timer = setTimeout(() => void this.write(), JOURNAL_DELAY_MS);
  }

  write(): Promise<void> {
    clearTimeout(this.timer);
    if (!this.store.loaded || !this.store.dirty) return Promise.resolve();
    const journal: JournalText = { savedAt: Date.now(), files: this.store.serialize() };
    this.writing = invoke("write_recovery", { text: JSON.stringify(journal) }).then(
      () => {
        this.written = true;
      },
      (error: unknown) => console.warn("保存されていない変更を書き留められませんでした:", error),
    );
    return this.writing;
  }

  /** Waits for a write under way, so that a journal finished after the clear cannot outlive it. */
  async clear(): Promise<void> {
    clearTimeout(this.timer);
    await this.writing;
    if (!this.written) return;
    this.written = false;
    try {
      await invoke("clear_recovery");
    } catch (error) {
      console.warn("書き留めた変更を消せませんでした:", error);
    }
  }

  /** A journal left by an earlier run that ended with unsaved edits, or nothing. */
  async leftOver(): Promise<JournalText | null> {
    const text = await invoke<string | null>("read_recovery");
    if (!text) return null;
    this.written = true;
    return parseJournal(text);
  }

  stop(): void {
    clearTimeout(this.timer);
    this.stopWatching?.();
  }
}
