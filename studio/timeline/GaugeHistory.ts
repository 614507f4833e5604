import type { HandContact } from "../../engine/content/types";
import type { World } from "../../engine/sim/World";

/** One reading of the scene's gauges and the hand. */
export interface GaugeSample {
  at: number;
  hand: HandContact;
  /** By gauge id, in the scene's order. */
  values: ReadonlyMap<string, number>;
}

/** A reading every this many milliseconds of play: smooth enough for decay, light enough to keep long. */
export const SAMPLE_EVERY_MS = 100;
/** Ten minutes of play; older readings fall out. */
export const SAMPLES_KEPT = 6000;

/** The gauges over play time, read at a fixed pace, for the curves under the timeline. */
export class GaugeHistory {
  private readonly samples: GaugeSample[] = [];
  private start = 0;
  private nextAt = 0;
  version = 0;

  /** Takes a reading when the play time has come to the next one. */
  sample(at: number, world: World): void {
    if (at < this.nextAt) return;
    this.nextAt = at + SAMPLE_EVERY_MS;
    const values = new Map<string, number>();
    for (const gauge of world.gaugeSnapshot()) values.set(gauge.id, gauge.value);
    const sample = { at, hand: world.hand, values };
    if (this.samples.length < SAMPLES_KEPT) this.samples.push(sample);
    else {
      this.samples[this.start] = sample;
      this.start = (this.start + 1) % SAMPLES_KEPT;
    }
    this.version++;
  }

  /** Oldest first, those from `from` to `to` milliseconds. */
  between(from: number, to: number): GaugeSample[] {
    const found: GaugeSample[] = [];
    for (let i = 0; i < this.samples.length; i++) {
      const sample = this.samples[(this.start + i) % this.samples.length];
      if (sample.at >= from && sample.at <= to) found.push(sample);
    }
    return found;
  }

  get first(): number {
    return this.samples[this.start]?.at ?? 0;
  }

  get last(): number {
    return this.samples.length === 0 ? 0 : this.samples[(this.start + this.samples.length - 1) % this.samples.length].at;
  }

  clear(): void {
    this.samples.length = 0;
    this.start = 0;
    this.nextAt = 0;
    this.version++;
  }
}
