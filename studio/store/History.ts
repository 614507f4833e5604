import type { HistoryEntry } from "./HistoryEntry";
import type { SnapshotText } from "./SnapshotTexts";

/**
 * Bytes of snapshot text the two stacks may hold together; beyond it the oldest undo steps are dropped.
 * A text shared by several steps (a document they did not change) counts once. Typing into one scene
 * of a large project costs one scene text per step, so hundreds of steps fit.
 */
export const HISTORY_BYTES = 64 * 1024 * 1024;

/** What a step costs besides its texts: the entry and its list of scene texts. */
const ENTRY_BYTES = 64;
const REFERENCE_BYTES = 8;

function textsOf(entry: HistoryEntry): readonly SnapshotText[] {
  switch (entry.scope) {
    case "project":
      return [entry.project];
    case "scene":
      return [entry.scene];
    case "all":
      return [entry.project, ...entry.scenes];
  }
}

function entryBytes(entry: HistoryEntry): number {
  return ENTRY_BYTES + (entry.scope === "all" ? entry.scenes.length * REFERENCE_BYTES : 0);
}

export interface HistorySteps {
  done: readonly HistoryEntry[];
  undone: readonly HistoryEntry[];
}

/**
 * The undo and redo stacks. The redo stack only ever holds entries that undo moved off the undo stack.
 * The entry on top of each stack keeps its texts as strings, ready to restore; those below are compacted.
 */
export class History {
  private readonly undoStack: HistoryEntry[] = [];
  private readonly redoStack: HistoryEntry[] = [];
  /** How many held steps refer to each text. */
  private readonly holders = new Map<SnapshotText, number>();
  private bytes = 0;

  constructor(private readonly budget = HISTORY_BYTES) {}

  get undoDepth(): number {
    return this.undoStack.length;
  }

  get redoDepth(): number {
    return this.redoStack.length;
  }

  /** The bytes the held steps take, each shared text once. */
  get heldBytes(): number {
    return this.bytes;
  }

  /** The held steps, oldest first: those undo would take back, and those redo would make again, next first. */
  get steps(): HistorySteps {
    return { done: this.undoStack, undone: [...this.redoStack].reverse() };
  }

  /** Whether `entry` is the step an undo would take next. */
  isNewest(entry: HistoryEntry): boolean {
    return this.undoStack.at(-1) === entry;
  }

  /** A new change: the redo stack no longer applies. */
  record(entry: HistoryEntry): void {
    this.push(this.undoStack, entry);
    for (const dropped of this.redoStack.splice(0)) this.release(dropped);
    this.trim();
  }

  popUndo(): HistoryEntry | undefined {
    return this.pop(this.undoStack);
  }

  popRedo(): HistoryEntry | undefined {
    return this.pop(this.redoStack);
  }

  pushRedo(entry: HistoryEntry): void {
    this.push(this.redoStack, entry);
    this.trim();
  }

  /** For redo: the entry came from the undo stack's place, and the redo stack stays. */
  pushUndo(entry: HistoryEntry): void {
    this.push(this.undoStack, entry);
    this.trim();
  }

  private push(stack: HistoryEntry[], entry: HistoryEntry): void {
    const below = stack.at(-1);
    if (below) for (const text of textsOf(below)) this.bytes += text.compact();
    stack.push(entry);
    this.bytes += entryBytes(entry);
    for (const text of textsOf(entry)) {
      const count = this.holders.get(text) ?? 0;
      if (count === 0) this.bytes += text.size;
      this.holders.set(text, count + 1);
    }
  }

  private pop(stack: HistoryEntry[]): HistoryEntry | undefined {
    const entry = stack.pop();
    if (entry) this.release(entry);
    return entry;
  }

  private release(entry: HistoryEntry): void {
    this.bytes -= entryBytes(entry);
    for (const text of textsOf(entry)) {
      const count = this.holders.get(text) ?? 0;
      if (count <= 1) {
        this.holders.delete(text);
        this.bytes -= text.size;
      } else this.holders.set(text, count - 1);
    }
  }

  /** Drops the oldest undo steps while over the budget; the newest step always stays. */
  private trim(): void {
    while (this.bytes > this.budget && this.undoStack.length > 1) this.release(this.undoStack.shift()!);
  }
}
