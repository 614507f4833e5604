// The three ways the tree and the forms reorder a list. Each answers where the item ends up, or nothing
// when the move changes nothing, so that no step is recorded for it.

/** Insertion point: `gap` is 0…n counted before the item is taken out. */
export function gapTarget(length: number, from: number, gap: number): number | undefined {
  if (!Number.isInteger(from) || from < 0 || from >= length || gap === from) return undefined;
  const lowered = gap > from ? gap - 1 : gap;
  const target = Math.max(0, Math.min(length - 1, Math.trunc(lowered)));
  return target === from ? undefined : target;
}

/** Direct index: both in range and different. */
export function directTarget(length: number, from: number, to: number): number | undefined {
  return isIndex(length, from) && isIndex(length, to) && from !== to ? to : undefined;
}

/** Step: by a signed delta, staying inside the list. */
export function stepTarget(length: number, index: number, delta: number): number | undefined {
  return directTarget(length, index, index + delta);
}

export function moveItem<T>(list: T[], from: number, to: number): void {
  const [item] = list.splice(from, 1);
  list.splice(to, 0, item as T);
}

function isIndex(length: number, index: number): boolean {
  return Number.isInteger(index) && index >= 0 && index < length;
}

export function inRange<T>(list: T[] | undefined, index: number): list is T[] {
  return list !== undefined && isIndex(list.length, index);
}
