import type { StudioStore } from "../../store/StudioStore";

export const NUDGE_LABEL = "キーで動かす";
/** After the last arrow key this long, the burst is closed as one step. */
export const NUDGE_BURST_END_MS = 500;

/** Arrow-key nudges in quick succession, gathered into one undo step. */
export class NudgeBurst {
  private timer: ReturnType<typeof setTimeout> | null = null;

  constructor(
    private readonly store: StudioStore,
    private readonly onClose: () => void = () => {},
  ) {}

  /** Runs one nudge (which changes the documents in place) inside the burst's step. */
  nudge(change: () => void): void {
    if (this.timer !== null) clearTimeout(this.timer);
    // An undo or redo in the middle of a burst has closed its step; the next nudge starts another.
    if (this.timer === null || !this.store.inTransaction) this.store.beginTransaction(NUDGE_LABEL);
    change();
    this.store.touch(NUDGE_LABEL);
    this.timer = setTimeout(() => this.close(), NUDGE_BURST_END_MS);
  }

  close(): void {
    if (this.timer === null) return;
    clearTimeout(this.timer);
    this.timer = null;
    this.store.endTransaction();
    this.onClose();
  }
}
