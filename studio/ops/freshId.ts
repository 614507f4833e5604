/** A base text turned into generated-id characters: anything but A–Z, a–z, 0–9 and "_" becomes "_". */
export function idBase(text: string): string {
  return text.replace(/[^A-Za-z0-9_]/g, "_") || "item";
}

/** `base` itself when no id in `taken` uses it, else the first of base_2, base_3, … that is free. */
export function uniqueId(base: string, taken: Iterable<string>): string {
  const used = new Set(taken);
  if (!used.has(base)) return base;
  for (let suffix = 2; ; suffix++) {
    const candidate = `${base}_${suffix}`;
    if (!used.has(candidate)) return candidate;
  }
}

/** The id for a new entity made from `text`. */
export function freshId(text: string, taken: Iterable<string>): string {
  return uniqueId(idBase(text), taken);
}

/** The id for a copy of the item `id`. */
export function copyId(id: string, taken: Iterable<string>): string {
  return freshId(`${id}_copy`, taken);
}

export function idsIn(items: readonly { id: string }[] | undefined): string[] {
  return (items ?? []).map((item) => item.id);
}

/**
 * Puts a copy of `list[index]` right after it, with an id free among `taken` (the list's own ids unless the
 * kind is unique more widely) and "のコピー" after its label and title.
 */
export function insertCopyAfter<T extends { id: string; label?: unknown; title?: unknown }>(
  list: T[],
  index: number,
  taken: Iterable<string> = idsIn(list),
): T {
  const source = list[index]!;
  const copy = structuredClone(source);
  copy.id = copyId(source.id, taken);
  if (typeof source.label === "string") copy.label = `${source.label}のコピー`;
  if (typeof source.title === "string") copy.title = `${source.title}のコピー`;
  list.splice(index + 1, 0, copy);
  return copy;
}
