import type { HistoryEntry } from "./HistoryEntry";

/** Most undo steps kept; the oldest is dropped first. Each holds whole document texts. */
export const UNDO_LIMIT = 80;

/** Keeps the step's texts as bytes: it is no longer the next one restored. */
function compact(entry: HistoryEntry | undefined): void {
  if (!entry) return;
  switch (entry.scope) {
    case "project":
      entry.project.compact();
      return;
    case "scene":
      entry.scene.compact();
      return;
    case "all":
      entry.project.compact();
      for (const text of entry.scenes) text.compact();
      return;
  }
}

/**
 * The undo and redo stacks. The redo stack only ever holds entries that undo moved off the undo stack.
 * The entry on top of each stack keeps its texts as strings, ready to restore; those below are compacted.
 */
export class History {
  private readonly undoStack: HistoryEntry[] = [];
  private readonly redoStack: HistoryEntry[] = [];

  get undoDepth(): number {
    return this.undoStack.length;
  }

  get redoDepth(): number {
    return this.redoStack.length;
  }

  /** A new change: the redo stack no longer applies. */
  record(entry: HistoryEntry): void {
    compact(this.undoStack.at(-1));
    this.undoStack.push(entry);
    if (this.undoStack.length > UNDO_LIMIT) this.undoStack.shift();
    this.redoStack.length = 0;
  }

  popUndo(): HistoryEntry | undefined {
    return this.undoStack.pop();
  }

  popRedo(): HistoryEntry | undefined {
    return this.redoStack.pop();
  }

  pushRedo(entry: HistoryEntry): void {
    compact(this.redoStack.at(-1));
    this.redoStack.push(entry);
  }

  /** For redo: the entry came from the undo stack, so the limit cannot be exceeded, and redo stays. */
  pushUndo(entry: HistoryEntry): void {
    compact(this.undoStack.at(-1));
    this.undoStack.push(entry);
  }

  clear(): void {
    this.undoStack.length = 0;
    this.redoStack.length = 0;
  }
}
