import type { TimelineRow } from "./TimelineRow";

/** The newest rows up to a fixed count; older ones fall out as new ones come. */
export class RowRing {
  private readonly slots: (TimelineRow | undefined)[];
  private start = 0;
  private count = 0;

  constructor(readonly capacity: number) {
    this.slots = new Array(capacity);
  }

  get size(): number {
    return this.count;
  }

  push(row: TimelineRow): void {
    if (this.count < this.capacity) {
      this.slots[(this.start + this.count++) % this.capacity] = row;
    } else {
      this.slots[this.start] = row;
      this.start = (this.start + 1) % this.capacity;
    }
  }

  /** Oldest first. */
  toArray(): TimelineRow[] {
    const rows: TimelineRow[] = [];
    for (let i = 0; i < this.count; i++) rows.push(this.slots[(this.start + i) % this.capacity]!);
    return rows;
  }

  clear(): void {
    this.slots.fill(undefined);
    this.start = 0;
    this.count = 0;
  }
}
