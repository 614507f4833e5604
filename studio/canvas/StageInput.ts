import { effect, signal } from "@preact/signals";

import { cursorCss } from "../../engine/runtime/cursor";
import type { EditContext } from "./edit/Drag";
import { EditGestures } from "./edit/EditGestures";
import { hoverCursor } from "./edit/hoverCursor";
import { nudgeChange } from "./edit/nudge";
import { NudgeBurst } from "./edit/NudgeBurst";
import { isTextEntry } from "../shell/textEntry";
import type { Preview } from "./Preview";

const NUDGE_STEP = 1;
const NUDGE_STEP_SHIFT = 10;

const ARROWS: Readonly<Record<string, readonly [number, number]>> = {
  ArrowLeft: [-1, 0],
  ArrowRight: [1, 0],
  ArrowUp: [0, -1],
  ArrowDown: [0, 1],
};

/**
 * The pointer and keys of the stage canvas. In play mode they go to the game as in the player; in edit
 * mode a press selects and drags through the edit gestures, arrow keys nudge the selection, and Escape
 * abandons a drag.
 */
export class StageInput {
  readonly gestures: EditGestures;
  private readonly burst: NudgeBurst;
  /** The running drag's or nudge burst's note. */
  readonly gestureNote = signal("");
  private cursorShown = "";
  private readonly unbind: (() => void)[] = [];

  constructor(private readonly preview: Preview) {
    this.gestures = new EditGestures(preview.studio);
    this.burst = new NudgeBurst(preview.studio, () => (this.gestureNote.value = ""));
    const canvas = preview.canvas;
    // Focusable, so that a press on the stage takes the keys from whatever field had them.
    canvas.tabIndex = -1;
    this.listen(canvas, "pointerdown", (event) => this.down(event as PointerEvent));
    this.listen(canvas, "pointermove", (event) => this.move(event as PointerEvent));
    this.listen(canvas, "pointerup", () => this.up());
    this.listen(canvas, "pointercancel", () => this.abandon());
    this.listen(canvas, "pointerleave", () => this.left());
    this.listen(canvas, "contextmenu", (event) => event.preventDefault());
    this.listen(window, "keydown", (event) => this.key(event as KeyboardEvent));
    // Leaving the window in the middle of a drag (another application, a dialog) must not leave half an edit.
    this.listen(window, "blur", () => this.abandon());
    this.unbind.push(
      effect(() => {
        const editing = preview.settings.mode.value === "edit";
        this.abandon();
        this.burst.close();
        this.setCursor(editing ? "crosshair" : "default");
      }),
    );
  }

  private listen(target: EventTarget, type: string, handler: (event: Event) => void): void {
    target.addEventListener(type, handler);
    this.unbind.push(() => target.removeEventListener(type, handler));
  }

  /** The pointer in the canvas's device pixels. */
  private point(event: PointerEvent): { x: number; y: number } {
    return this.preview.surfacePoint(event.clientX, event.clientY);
  }

  private context(): EditContext | null {
    const engine = this.preview.engine;
    if (!engine) return null;
    const grid = this.preview.settings.grid.peek();
    return { engine, store: this.preview.studio, viewport: this.preview.surface, snapStep: grid.snap && grid.size > 0 ? grid.size : 0 };
  }

  private down(event: PointerEvent): void {
    const engine = this.preview.engine;
    if (!engine || event.button !== 0) return;
    this.preview.canvas.setPointerCapture(event.pointerId);
    this.preview.canvas.focus({ preventScroll: true });
    const { x, y } = this.point(event);
    if (!this.preview.editing) {
      if (engine.hitAt(x, y, this.preview.surface) === null) this.preview.timeline.missed();
      this.playPointer("down", x, y);
      this.setCursor(cursorCss(engine.cursor));
      return;
    }
    const context = this.context()!;
    this.burst.close();
    this.gestures.press(context, { x, y, alt: event.altKey, shift: event.shiftKey });
    event.preventDefault();
    this.gestureNote.value = this.gestures.note;
    this.setCursor(this.gestures.cursor ?? hoverCursor(context, this.preview.studio.selection, x, y));
  }

  private move(event: PointerEvent): void {
    const engine = this.preview.engine;
    if (!engine) return;
    const { x, y } = this.point(event);
    if (!this.preview.editing) {
      this.playPointer("move", x, y);
      this.setCursor(cursorCss(engine.cursor));
      return;
    }
    if (this.gestures.dragging) {
      // A move without the button held is not part of the drag: the window system reports the pointer it
      // sees when windows come and go, and the press itself ends with its release.
      if ((event.buttons & 1) === 0) return;
      this.gestures.move(x, y);
      this.gestureNote.value = this.gestures.note;
      return;
    }
    this.setCursor(hoverCursor(this.context()!, this.preview.studio.selection, x, y));
  }

  /** Play input goes to the game, through the fixed-step session while one records or replays. */
  private playPointer(type: "down" | "move" | "up", x: number, y: number): void {
    const { engine, session, surface } = this.preview;
    if (session) session.pointer(type, x, y, surface);
    else if (type === "down") engine?.pointerDown(x, y, surface);
    else if (type === "move") engine?.pointerMove(x, y, surface);
    else engine?.pointerUp();
  }

  private up(): void {
    if (!this.preview.editing) {
      this.playPointer("up", 0, 0);
      return;
    }
    this.gestures.end();
    this.gestureNote.value = "";
    this.setCursor("crosshair");
  }

  private left(): void {
    if (!this.preview.editing) this.playPointer("up", 0, 0);
    else if (this.gestures.dragging) this.up();
  }

  /** A gesture that did not end with a release leaves nothing behind. */
  private abandon(): void {
    if (this.gestures.dragging) {
      this.gestures.cancel();
      this.gestureNote.value = "";
    }
    this.preview.engine?.pointerUp();
  }

  private key(event: KeyboardEvent): void {
    if (isTextEntry(event.target) || !this.preview.editing) return;
    if (event.key === "Escape" && this.gestures.dragging) {
      this.abandon();
      this.setCursor("crosshair");
      event.preventDefault();
      return;
    }
    const arrow = ARROWS[event.key];
    if (!arrow || event.ctrlKey || event.metaKey || event.altKey) return;
    const step = event.shiftKey ? NUDGE_STEP_SHIFT : NUDGE_STEP;
    const change = nudgeChange(this.preview.studio, this.preview.studio.selection, arrow[0] * step, arrow[1] * step, (id) =>
      this.preview.engine!.defaultGaugeRect(id),
    );
    if (!change) return;
    event.preventDefault();
    this.burst.nudge(() => (this.gestureNote.value = change()));
  }

  private setCursor(cursor: string): void {
    if (cursor === this.cursorShown) return;
    this.cursorShown = cursor;
    this.preview.canvas.style.cursor = cursor;
  }

  dispose(): void {
    this.abandon();
    this.burst.close();
    for (const unbind of this.unbind.splice(0)) unbind();
  }
}
