import { batch, signal, type ReadonlySignal } from "@preact/signals";

import { scenePath } from "../../engine/content/scenePath";
import { serializeDocument } from "../../engine/content/serializeDocument";
import type { ProjectDoc, SceneDoc, UnreadableScene, WindowDoc } from "../../engine/content/types";
import { History, type HistorySteps } from "./History";
import type { EditScope, HistoryEntry, Reveal } from "./HistoryEntry";
import { restoreRecord } from "./restoreInPlace";
import type { Selection } from "./Selection";
import { SnapshotTexts, type SnapshotText } from "./SnapshotTexts";
import type { ValidationIssue as EngineIssue } from "../../engine/content/validation/issue";
import type { ValidationIssue } from "./ValidationIssue";

/** One file of a save: a path relative to the project folder and its whole text. */
export interface ProjectFile {
  path: string;
  text: string;
}

interface Documents {
  project: ProjectDoc;
  scenes: SceneDoc[];
}

const NOT_LOADED = "プロジェクトがまだ読み込まれていません";

/** A pause in typing this long ends the step the keystrokes so far make. */
export const TYPING_PAUSE_MS = 1000;

/** The field keystrokes are typed into: a key of one record. */
export interface TypingField {
  record: object;
  key: string;
}

export interface EditOptions {
  within?: readonly object[];
  typing?: TypingField;
}

function sameField(a: TypingField, b: TypingField): boolean {
  return a.record === b.record && a.key === b.key;
}

/**
 * The studio's one copy of the project being edited. Views read the documents through it and change them
 * only through `edit` (or a transaction), so that every change is undoable, marks the project unsaved
 * and reaches the change listener. Reading a document registers a dependency on `version`.
 */
export class StudioStore {
  private readonly versionSignal = signal(0);
  private readonly dirtySignal = signal(false);
  private readonly selectionSignal = signal<Selection | null>(null);
  private readonly issuesSignal = signal<readonly ValidationIssue[]>([]);

  private documents: Documents | null = null;
  private activeIndex = 0;
  private history = new History();
  private texts = new SnapshotTexts();
  private transaction: HistoryEntry | null = null;
  private transactionWithin: readonly object[] | undefined;
  private typing: { field: TypingField; at: number; entry: HistoryEntry } | null = null;
  private onChange: () => void = () => {};
  private lastEditLabel = "";
  private commitCount = 0;
  private projectCommitCount = 0;
  private changes = 0;
  private unreadable: UnreadableScene[] = [];

  /** Increments on every change, touch, scene switch, undo, redo and load. */
  get version(): ReadonlySignal<number> {
    return this.versionSignal;
  }

  /** Increments on every recorded change outside scope `project`, on scene switch and on load. */
  get commit(): number {
    return this.commitCount;
  }

  /** Increments on every recorded change, on scene switch and on load. */
  get projectCommit(): number {
    return this.projectCommitCount;
  }

  get loaded(): boolean {
    return this.documents !== null;
  }

  get project(): ProjectDoc {
    return this.loadedDocuments().project;
  }

  get scenes(): SceneDoc[] {
    return this.loadedDocuments().scenes;
  }

  /** The scene shown and edited: the one at `activeScene`, or the first when that index is out of range. */
  get scene(): SceneDoc | undefined {
    const scenes = this.scenes;
    return scenes[this.activeSceneIndex] ?? scenes[0];
  }

  get activeScene(): number {
    return this.activeIndex;
  }

  /** The index `scene` is taken from. */
  get activeSceneIndex(): number {
    const count = this.documents?.scenes.length ?? 0;
    return this.activeIndex >= 0 && this.activeIndex < count ? this.activeIndex : 0;
  }

  /** The common windows of the project's `ui`. */
  get commonWindows(): WindowDoc[] {
    return this.project.ui?.windows ?? [];
  }

  /** The active scene's windows followed by the common windows. */
  get windows(): WindowDoc[] {
    return [...(this.scene?.windows ?? []), ...this.commonWindows];
  }

  /** A window of the active scene, else a common window. */
  windowById(id: string): WindowDoc | undefined {
    return this.scene?.windows.find((window) => window.id === id) ?? this.commonWindows.find((window) => window.id === id);
  }

  isCommonWindow(id: string): boolean {
    return this.commonWindows.some((window) => window.id === id);
  }

  get selection(): Selection | null {
    return this.selectionSignal.value;
  }

  setSelection(selection: Selection | null): void {
    this.selectionSignal.value = selection;
  }

  get issues(): readonly ValidationIssue[] {
    return this.issuesSignal.value;
  }

  setIssues(issues: readonly ValidationIssue[]): void {
    this.issuesSignal.value = issues;
  }

  get dirty(): boolean {
    return this.dirtySignal.value;
  }

  get lastEdit(): string {
    this.dependOnVersion();
    return this.lastEditLabel;
  }

  get undoDepth(): number {
    this.dependOnVersion();
    return this.history.undoDepth;
  }

  get redoDepth(): number {
    this.dependOnVersion();
    return this.history.redoDepth;
  }

  /**
   * Counts every change that dirties the documents. A save remembers the count its texts were taken at,
   * so that an edit landing while the files are written keeps the project unsaved.
   */
  get changeCount(): number {
    return this.changes;
  }

  /**
   * What loading dropped or changed to give the documents the shapes the engine relies on, reported
   * with every validation until a save has written the documents as they now are.
   */
  loadIssues: readonly EngineIssue[] = [];

  /** Scene files the loader could not read: kept on disk as they are, never written, listed where they were. */
  get unreadableScenes(): readonly UnreadableScene[] {
    return this.unreadable;
  }

  /**
   * Installs freshly loaded documents. Scene i is saved at the project's `scenes[i]`; the store reads that
   * list from the project itself when serialising. The paths of `unreadable` scenes, which `scenes` left
   * out, are taken out of that list while editing, so that every other scene keeps its own file, and put
   * back at their places in the `project.json` a save writes. The change listener is not called for the load.
   */
  init(project: ProjectDoc, scenes: SceneDoc[], onChange: () => void, unreadable: readonly UnreadableScene[] = []): void {
    this.unreadable = [...unreadable].sort((a, b) => a.index - b.index);
    project.scenes = project.scenes.filter((_, index) => !this.unreadable.some((scene) => scene.index === index));
    this.documents = { project, scenes };
    this.onChange = onChange;
    this.history = new History();
    this.texts = new SnapshotTexts();
    this.transaction = null;
    this.typing = null;
    this.activeIndex = 0;
    this.lastEditLabel = "";
    batch(() => {
      this.dirtySignal.value = false;
      this.selectionSignal.value = null;
      this.commitCount++;
      this.projectCommitCount++;
      this.versionSignal.value++;
    });
  }

  selectScene(index: number): void {
    if (!this.documents || !Number.isInteger(index) || index < 0 || index >= this.documents.scenes.length) return;
    this.activeIndex = index;
    batch(() => {
      this.selectionSignal.value = null;
      this.commitCount++;
      this.projectCommitCount++;
      this.versionSignal.value++;
    });
    this.onChange();
  }

  /**
   * For edit operations that change which scene is active as part of their step (adding, removing or
   * moving scenes); the recorded step refreshes the views.
   */
  setActiveScene(index: number): void {
    this.activeIndex = index;
  }

  /**
   * The one way to make an undoable change: `change` mutates the documents in place. When it throws, the
   * documents are put back as they were, no step is recorded, and the error goes on to the caller.
   * `options.within`, when given, names the only documents the change can alter (a field of one scene's
   * part), so that only those are serialised again; the step still covers `scope`. Edits that name the
   * same `options.typing` field one after another, each within `TYPING_PAUSE_MS` of the last, make one
   * step, until `endTyping` (the field was left).
   */
  edit(label: string, change: () => void, scope: EditScope = "all", options: EditOptions = {}): void {
    if (!this.documents) return;
    const open = this.transaction;
    if (open) {
      // A change made while a gesture is open (typing during a nudge burst) comes after the gesture so far,
      // as its own step; the gesture goes on in a step of its own.
      const within = this.transactionWithin;
      this.endTransaction();
      try {
        this.edit(label, change, scope, options);
      } finally {
        this.beginTransaction(open.label, open.scope, within);
      }
      return;
    }
    const { within, typing } = options;
    const now = Date.now();
    const typed = this.typing;
    const continues = typing !== undefined && typed !== null && sameField(typed.field, typing) && now - typed.at < TYPING_PAUSE_MS && this.history.isNewest(typed.entry);
    const entry = continues ? typed.entry : this.snapshot(label, scope, this.activeSceneIndex);
    const activeBefore = this.activeIndex;
    try {
      change();
    } catch (error) {
      this.markCovered(entry, within);
      this.restore(entry, this.snapshotLike(entry));
      this.activeIndex = activeBefore;
      throw error;
    }
    this.markCovered(entry, within);
    if (!continues) this.history.record(entry);
    this.typing = typing === undefined ? null : { field: typing, at: now, entry };
    this.recordChange(label, scope);
  }

  /** The field being typed into was left: the next keystroke starts a step of its own. */
  endTyping(): void {
    this.typing = null;
  }

  /** Starts a continuous gesture; its snapshot is taken now and compared when the gesture ends. */
  beginTransaction(label: string, scope: EditScope = "all", within?: readonly object[]): void {
    if (!this.documents || this.transaction) return;
    this.typing = null;
    this.transaction = this.snapshot(label, scope, this.activeSceneIndex);
    this.transactionWithin = within;
  }

  /** Reports a mutation made in place during a transaction, without a history step. */
  touch(label?: string): void {
    if (!this.documents) return;
    if (label !== undefined) this.lastEditLabel = label;
    if (this.transaction) this.markCovered(this.transaction, this.transactionWithin);
    else this.markEveryDocument();
    this.markDirty();
    this.versionSignal.value++;
    this.onChange();
  }

  /** Whether a gesture's transaction is open. */
  get inTransaction(): boolean {
    return this.transaction !== null;
  }

  /** A number that changes whenever the document's saved text would (the project or one scene). */
  documentVersion(document: object): number {
    return this.texts.versionOf(document);
  }

  endTransaction(): void {
    const begun = this.transaction;
    if (!begun) return;
    this.transaction = null;
    this.markCovered(begun, this.transactionWithin);
    const now = this.snapshot(begun.label, begun.scope, begun.scope === "scene" ? begun.index : this.activeSceneIndex);
    if (sameTexts(begun, now)) return;
    this.history.record(begun);
    this.recordChange(begun.label, begun.scope);
  }

  /**
   * Abandons the open gesture: the documents go back to how they were when it began, and no step is
   * recorded. The touches made meanwhile still count as changes, so the project stays marked unsaved.
   */
  cancelTransaction(): void {
    const begun = this.transaction;
    if (!begun) return;
    this.transaction = null;
    this.markCovered(begun, this.transactionWithin);
    this.restore(begun, this.snapshotLike(begun));
    this.versionSignal.value++;
    this.onChange();
  }

  /** An open gesture is closed first, so that its step is the one undone. */
  undo(): void {
    if (!this.documents) return;
    this.endTransaction();
    this.typing = null;
    const entry = this.history.popUndo();
    if (!entry) return;
    const current = this.snapshotLike(entry);
    this.history.pushRedo(current);
    this.restoreAndReveal(entry, current);
    this.recordChange(`元に戻す: ${entry.label}`, entry.scope);
  }

  redo(): void {
    if (!this.documents) return;
    this.endTransaction();
    this.typing = null;
    const entry = this.history.popRedo();
    if (!entry) return;
    const current = this.snapshotLike(entry);
    this.history.pushUndo(current);
    this.restoreAndReveal(entry, current);
    this.recordChange(`やり直す: ${entry.label}`, entry.scope);
  }

  /** The steps the history holds, for the history pane; reading them follows `version`. */
  get historySteps(): HistorySteps {
    this.dependOnVersion();
    return this.history.steps;
  }

  /**
   * Undoes or redoes until `done` steps are done, as one action: the views update once, at the end, and
   * show where the last step taken back or made again was made.
   */
  travelTo(done: number): void {
    batch(() => {
      while (this.history.undoDepth > done && this.history.undoDepth > 0) this.undo();
      while (this.history.undoDepth < done && this.history.redoDepth > 0) this.redo();
    });
  }

  /** Marks the documents saved, unless they changed again after the save took its texts at `asOf`. */
  markSaved(asOf = this.changes): void {
    if (asOf === this.changes) this.dirtySignal.value = false;
  }

  /** The files to write: `project.json` first, then each scene at its path. */
  serialize(): ProjectFile[] {
    const { project, scenes } = this.loadedDocuments();
    const paths = [...project.scenes];
    for (const scene of this.unreadable) paths.splice(Math.min(scene.index, paths.length), 0, scene.path);
    const listed = this.unreadable.length > 0 ? { ...project, scenes: paths } : project;
    return [
      { path: "project.json", text: serializeDocument(listed) },
      ...scenes.map((scene, index) => ({ path: scenePath(project, index, scene), text: serializeDocument(scene) })),
    ];
  }

  /** Reading the signal is what makes a rendering view (or an effect) re-run when the documents change. */
  private dependOnVersion(): void {
    void this.versionSignal.value;
  }

  private loadedDocuments(): Documents {
    this.dependOnVersion();
    if (!this.documents) throw new Error(NOT_LOADED);
    return this.documents;
  }

  private snapshot(label: string, scope: EditScope, index: number, reveal: Reveal = { sceneId: this.scene?.id, selection: this.selectionSignal.peek() }, at = Date.now()): HistoryEntry {
    const { project, scenes } = this.loadedDocuments();
    switch (scope) {
      case "project":
        return { label, scope, reveal, at, project: this.texts.textOf(project) };
      case "scene":
        return { label, scope, reveal, at, index, scene: this.texts.textOf(scenes[index]) };
      case "all":
        return { label, scope, reveal, at, project: this.texts.textOf(project), scenes: scenes.map((scene) => this.texts.textOf(scene)) };
    }
  }

  /** A snapshot of the current state for the other stack, with the entry's label, scope, scene and place. */
  private snapshotLike(entry: HistoryEntry): HistoryEntry {
    return this.snapshot(entry.label, entry.scope, entry.scope === "scene" ? entry.index : this.activeSceneIndex, entry.reveal, entry.at);
  }

  /**
   * Restores the entry and shows where its change was made: the scene it was made in, where that scene
   * still exists (so undoing a reorder follows the scene to its place), else the scene that was shown;
   * and the thing that was selected.
   */
  private restoreAndReveal(entry: HistoryEntry, current: HistoryEntry): void {
    const shownId = this.scene?.id;
    this.restore(entry, current);
    if (entry.scope === "all") {
      const scenes = this.scenes;
      const made = scenes.findIndex((scene) => scene.id === entry.reveal.sceneId);
      const index = made >= 0 ? made : scenes.findIndex((scene) => scene.id === shownId);
      if (index >= 0) this.activeIndex = index;
    }
    this.selectionSignal.value = entry.reveal.selection;
  }

  /**
   * Writes the entry's texts back into the live documents. A document whose text equals its text in
   * `current` (the snapshot just taken) is already in that state and is passed over, so an undo parses
   * only what the step changed.
   */
  private restore(entry: HistoryEntry, current: HistoryEntry): void {
    const { project, scenes } = this.loadedDocuments();
    switch (entry.scope) {
      case "project":
        if (current.scope === "project" && !current.project.equals(entry.project)) this.restoreText(project, entry.project);
        break;
      case "scene": {
        const live = scenes[entry.index];
        if (live && current.scope === "scene" && !current.scene.equals(entry.scene)) this.restoreText(live, entry.scene);
        this.activeIndex = entry.index;
        break;
      }
      case "all": {
        if (current.scope !== "all") break;
        if (!current.project.equals(entry.project)) this.restoreText(project, entry.project);
        entry.scenes.forEach((text, index) => {
          const now = current.scenes[index];
          if (now?.equals(text)) return;
          const live = scenes[index];
          if (live) this.restoreText(live, text);
          else {
            scenes[index] = text.parse() as SceneDoc;
            this.texts.restored(scenes[index], text);
          }
        });
        scenes.length = entry.scenes.length;
        break;
      }
    }
    this.activeIndex = Math.max(0, Math.min(this.activeIndex, scenes.length - 1));
  }

  private restoreText(live: object, text: SnapshotText): void {
    const saved = text.parse();
    if (typeof saved === "object" && saved !== null && !Array.isArray(saved)) restoreRecord(live as Record<string, unknown>, saved as Record<string, unknown>);
    this.texts.restored(live, text);
  }

  /** The documents a step of `entry`'s scope may have changed: `within` when the caller knows, else all it covers. */
  private markCovered(entry: HistoryEntry, within: readonly object[] | undefined): void {
    if (within) {
      for (const document of within) this.texts.mark(document);
      return;
    }
    const { project, scenes } = this.loadedDocuments();
    switch (entry.scope) {
      case "project":
        this.texts.mark(project);
        return;
      case "scene":
        if (scenes[entry.index]) this.texts.mark(scenes[entry.index]!);
        return;
      case "all":
        this.markEveryDocument();
        return;
    }
  }

  private markEveryDocument(): void {
    const { project, scenes } = this.loadedDocuments();
    this.texts.mark(project);
    for (const scene of scenes) this.texts.mark(scene);
  }

  private markDirty(): void {
    this.changes++;
    this.dirtySignal.value = true;
  }

  private recordChange(label: string, scope: EditScope): void {
    batch(() => {
      this.markDirty();
      this.lastEditLabel = label;
      if (scope !== "project") this.commitCount++;
      this.projectCommitCount++;
      this.versionSignal.value++;
    });
    this.onChange();
  }
}

function sameTexts(a: HistoryEntry, b: HistoryEntry): boolean {
  switch (a.scope) {
    case "project":
      return b.scope === "project" && a.project.equals(b.project);
    case "scene":
      return b.scope === "scene" && a.scene.equals(b.scene);
    case "all":
      return (
        b.scope === "all" &&
        a.project.equals(b.project) &&
        a.scenes.length === b.scenes.length &&
        a.scenes.every((text, index) => text.equals(b.scenes[index]))
      );
  }
}
