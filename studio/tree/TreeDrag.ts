import { signal } from "@preact/signals";

import type { StudioStore } from "../store/StudioStore";
import { type DropPlace, dropFor, dropPlace, runDrop } from "./treeDrop";
import type { DropSpot, TreeRow, TreeSpot } from "./TreeRow";

const START_DISTANCE_PX = 5;
const EDGE_PX = 32;
const CHIP_OFFSET = { x: 14, y: 10 };

export interface DropMark {
  key: string;
  place: DropPlace;
}

interface Armed {
  spot: TreeSpot;
  name: string;
  x: number;
  y: number;
  started: boolean;
}

/**
 * Dragging rows to reorder and regroup them: armed by a press, started after 5 px, a chip follows the
 * pointer, the row under it shows where the drop lands, the list scrolls near its edges, and Escape
 * drops nothing.
 */
export class TreeDrag {
  readonly mark = signal<DropMark | null>(null);
  readonly chip = signal<{ name: string; x: number; y: number } | null>(null);
  private armed: Armed | null = null;
  private target: { drop: DropSpot; place: DropPlace } | null = null;
  private pointerY = 0;
  private scrollFrame = 0;

  constructor(
    private readonly store: StudioStore,
    private readonly rowAt: (x: number, y: number) => { row: TreeRow; rect: DOMRect } | null,
    private readonly scroller: () => HTMLElement | null,
  ) {}

  arm(spot: TreeSpot, name: string, event: PointerEvent): void {
    this.armed = { spot, name, x: event.clientX, y: event.clientY, started: false };
    window.addEventListener("pointermove", this.onMove);
    window.addEventListener("pointerup", this.onUp);
    window.addEventListener("pointercancel", this.cancel);
    window.addEventListener("keydown", this.onKey, true);
  }

  get dragging(): boolean {
    return this.armed?.started ?? false;
  }

  private onMove = (event: PointerEvent): void => {
    const armed = this.armed;
    if (!armed) return;
    if (!armed.started) {
      if (Math.hypot(event.clientX - armed.x, event.clientY - armed.y) < START_DISTANCE_PX) return;
      armed.started = true;
      document.body.classList.add("grabbing");
      this.scrollFrame = requestAnimationFrame(this.autoScroll);
    }
    this.pointerY = event.clientY;
    this.chip.value = { name: armed.name, x: event.clientX + CHIP_OFFSET.x, y: event.clientY + CHIP_OFFSET.y };
    this.aim(event.clientX, event.clientY);
  };

  private aim(x: number, y: number): void {
    const armed = this.armed!;
    const hit = this.rowAt(x, y);
    const drop = hit && dropFor(armed.spot, hit.row);
    if (!hit || !drop) {
      this.target = null;
      this.mark.value = null;
      return;
    }
    const place = dropPlace(drop, y > hit.rect.top + hit.rect.height / 2);
    this.target = { drop, place };
    const mark = this.mark.value;
    if (mark?.key !== hit.row.key || mark.place !== place) this.mark.value = { key: hit.row.key, place };
  }

  /** Near the top or bottom edge the list scrolls by half the remaining distance to that edge each frame. */
  private autoScroll = (): void => {
    const element = this.scroller();
    if (element && this.dragging) {
      const box = element.getBoundingClientRect();
      const fromTop = this.pointerY - box.top;
      const fromBottom = box.bottom - this.pointerY;
      if (fromTop < EDGE_PX) element.scrollTop -= Math.max(1, (EDGE_PX - fromTop) / 2);
      else if (fromBottom < EDGE_PX) element.scrollTop += Math.max(1, (EDGE_PX - fromBottom) / 2);
    }
    if (this.dragging) this.scrollFrame = requestAnimationFrame(this.autoScroll);
  };

  private onUp = (): void => {
    const armed = this.armed;
    const target = this.target;
    this.cancel();
    if (armed?.started && target) runDrop(this.store, armed.spot, target.drop, target.place);
  };

  private onKey = (event: KeyboardEvent): void => {
    if (event.key !== "Escape" || !this.dragging) return;
    event.preventDefault();
    event.stopPropagation();
    this.cancel();
  };

  cancel = (): void => {
    this.armed = null;
    this.target = null;
    this.mark.value = null;
    this.chip.value = null;
    cancelAnimationFrame(this.scrollFrame);
    document.body.classList.remove("grabbing");
    window.removeEventListener("pointermove", this.onMove);
    window.removeEventListener("pointerup", this.onUp);
    window.removeEventListener("pointercancel", this.cancel);
    window.removeEventListener("keydown", this.onKey, true);
  };
}
