/** A source of uniform numbers in [0, 1). Every chance in the simulation draws from one of these. */
export type RandomSource = () => number;

/** A uniform index below `length` (which must be above 0), from one draw. */
export function pickIndex(random: RandomSource, length: number): number {
  // A source that returns exactly 1 (a careless replay or test stub) must still land on the last entry.
  return Math.min(length - 1, Math.floor(random() * length));
}

/**
 * A small deterministic source (mulberry32) for tests and replays: the same seed gives the same
 * sequence on every machine.
 */
export function seededRandom(seed: number): RandomSource {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
