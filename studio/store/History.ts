import type { HistoryEntry } from "./HistoryEntry";

/** Most undo steps kept; the oldest is dropped first. Each holds whole document texts. */
export const UNDO_LIMIT = 80;

/** The undo and redo stacks. The redo stack only ever holds entries that undo moved off the undo stack. */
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
    this.redoStack.push(entry);
  }

  /** For redo: the entry came from the undo stack, so the limit cannot be exceeded, and redo stays. */
  pushUndo(entry: HistoryEntry): void {
    this.undoStack.push(entry);
  }

  clear(): void {
    this.undoStack.length = 0;
    this.redoStack.length = 0;
  }
}
