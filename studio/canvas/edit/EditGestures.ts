import type { StudioStore } from "../../store/StudioStore";
import type { Drag, EditContext } from "./Drag";
import { editPress, type EditPress } from "./editPress";

/**
 * The edit-mode pointer: idle, or dragging one target. A drag is one store transaction from press to
 * release, so it becomes one undo step (none when it ends where it began); a cancelled drag puts the
 * documents back as they were at the press.
 */
export class EditGestures {
  private drag: Drag | null = null;
  private previousPress: { x: number; y: number } | null = null;
  private moved = false;
  /** The dragged target's position and size, for the status note; empty while idle. */
  note = "";

  constructor(private readonly store: StudioStore) {}

  get dragging(): boolean {
    return this.drag !== null;
  }

  get cursor(): string | null {
    return this.drag?.cursor ?? null;
  }

  press(context: EditContext, press: EditPress): void {
    this.end();
    const outcome = editPress(context, press, this.store.selection, this.previousPress);
    this.previousPress = { x: press.x, y: press.y };
    if (outcome.select) this.store.setSelection(outcome.select);
    const drag = outcome.drag;
    if (!drag) return;
    this.drag = drag;
    this.moved = false;
    this.store.beginTransaction(drag.label);
    if (drag.begin) {
      drag.begin();
      this.store.touch(drag.label);
    }
  }

  move(x: number, y: number): void {
    const drag = this.drag;
    if (!drag) return;
    // A click that selects must not snap what it selected into place: nothing happens until the pointer moves.
    const press = this.previousPress;
    if (!this.moved && press && x === press.x && y === press.y) return;
    this.moved = true;
    const note = drag.moveTo(x, y);
    // A target that went away meanwhile is left alone.
    if (note === null) return;
    this.note = note;
    this.store.touch(drag.label);
  }

  /** Release: the gesture becomes one undo step when it changed anything. */
  end(): void {
    if (!this.drag) return;
    this.drag = null;
    this.note = "";
    this.store.endTransaction();
  }

  /** Escape, a cancelled pointer or a lost window: nothing of the gesture stays. */
  cancel(): void {
    if (!this.drag) return;
    this.drag = null;
    this.note = "";
    this.store.cancelTransaction();
  }
}
