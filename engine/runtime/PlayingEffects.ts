/** "ui" sounds (clicks) outlive `stopSe`, so a button's click is heard across the scene change it starts. */
export type EffectCategory = "se" | "ui";

export interface PlayingEffect<Source> {
  source: Source;
  /** Seconds on the output clock. */
  start: number;
  end: number;
  category: EffectCategory;
}

/** Records of effects that ended less than this many seconds ago still count towards the cap. */
const ENDED_GRACE_S = 0.05;

/** The started sound effects, oldest first: the cap on how many sound at once and what is left to hear. */
export class PlayingEffects<Source> {
  records: PlayingEffect<Source>[] = [];

  constructor(private readonly stop: (source: Source) => void) {}

  add(source: Source, start: number, end: number, category: EffectCategory): void {
    this.records.push({ source, start, end, category });
  }

  /** Forgets effects that ended, then stops the oldest until fewer than `cap` remain (at least one gives way to a new one). */
  makeRoom(now: number, cap: number): void {
    this.records = this.records.filter((record) => record.end >= now - ENDED_GRACE_S);
    while (this.records.length > 0 && this.records.length >= cap) this.stop(this.records.shift()!.source);
  }

  /** Stops every effect except clicks. */
  stopSe(): void {
    for (const record of this.records) if (record.category !== "ui") this.stop(record.source);
    this.records = this.records.filter((record) => record.category === "ui");
  }

  /** Milliseconds until the last effect (of `category`, when given) ends; 0 when none is left. */
  tailMs(now: number, category?: EffectCategory): number {
    let tail = 0;
    for (const record of this.records) {
      if (category === undefined || record.category === category) tail = Math.max(tail, (record.end - now) * 1000);
    }
    return tail;
  }
}
