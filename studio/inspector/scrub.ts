// Dragging an axis name changes its number: pixels moved × step × a factor picked by the keys held.

/** Movements shorter than this are a click, not a scrub. */
export const SCRUB_DEAD_ZONE = 3;

export function scrubFactor(keys: { shiftKey: boolean; altKey: boolean; ctrlKey: boolean }): number {
  if (keys.shiftKey) return 10;
  if (keys.altKey || keys.ctrlKey) return 0.1;
  return 1;
}

/** Decimals that show one step of `increment`: the ceiling of −log10 of it, between 0 and 6. */
export function decimalsFor(increment: number): number {
  if (!(increment > 0)) return 0;
  return Math.min(6, Math.max(0, Math.ceil(-Math.log10(increment) - 1e-9)));
}

export function roundTo(value: number, decimals: number): number {
  const scale = 10 ** decimals;
  return Math.round(value * scale) / scale;
}

/** The value after moving `dx` pixels from the press, or undefined inside the dead zone. */
export function scrubbedValue(start: number, dx: number, step: number, factor: number): number | undefined {
  if (Math.abs(dx) < SCRUB_DEAD_ZONE) return undefined;
  const increment = step * factor;
  return roundTo(start + dx * increment, decimalsFor(increment));
}
