import { CANONICAL_KEY_ORDER } from "./canonicalKeyOrder";

const canonicalRank = new Map(CANONICAL_KEY_ORDER.map((key, index) => [key, index]));

// One fixed collator: saved files must come out byte-identical on every machine, whatever the user's locale.
const collator = new Intl.Collator("en");

function compareKeys(a: string, b: string): number {
  const rankA = canonicalRank.get(a);
  const rankB = canonicalRank.get(b);
  if (rankA !== undefined && rankB !== undefined) return rankA - rankB;
  if (rankA !== undefined) return -1;
  if (rankB !== undefined) return 1;
  // The collator calls some distinct strings equal; falling back to code units keeps the order total.
  return collator.compare(a, b) || (a < b ? -1 : a > b ? 1 : 0);
}

/** A value still to be written at an indentation, or text ready to go out. */
type Pending = string | { value: unknown; indent: string };

/**
 * Writes with an explicit stack into one list of parts: recursion would overflow on documents nested a
 * few thousand deep, and building each level's text from its children's copies them once per level.
 */
function write(root: unknown): string {
  const out: string[] = [];
  const pending: Pending[] = [{ value: root, indent: "" }];
  while (pending.length > 0) {
    const next = pending.pop()!;
    if (typeof next === "string") {
      out.push(next);
      continue;
    }
    const { value, indent } = next;
    const inner = indent + "  ";
    if (Array.isArray(value)) {
      if (value.length === 0) {
        out.push("[]");
        continue;
      }
      out.push("[\n");
      pending.push(`\n${indent}]`);
      // As in JSON.stringify, holes and undefined slots are written as null so that positions are kept.
      for (let index = value.length - 1; index >= 0; index--) {
        const item: unknown = value[index];
        if (index < value.length - 1) pending.push(",\n");
        pending.push(item === undefined ? "null" : { value: item, indent: inner });
        pending.push(inner);
      }
      continue;
    }
    if (typeof value === "object" && value !== null) {
      const entries = Object.entries(value).filter(([, item]) => item !== undefined);
      if (entries.length === 0) {
        out.push("{}");
        continue;
      }
      entries.sort(([a], [b]) => compareKeys(a, b));
      out.push("{\n");
      pending.push(`\n${indent}}`);
      for (let index = entries.length - 1; index >= 0; index--) {
        const [key, item] = entries[index]!;
        if (index < entries.length - 1) pending.push(",\n");
        pending.push({ value: item, indent: inner });
        pending.push(`${inner}${JSON.stringify(key)}: `);
      }
      continue;
    }
    // Strings keep non-ASCII text raw; numbers get the shortest text that reads back to the same value.
    out.push(JSON.stringify(value) ?? "null");
  }
  return out.join("");
}

/** The text of a saved project or scene document: canonical key order, two-space indentation, final newline. */
export function serializeDocument(value: unknown): string {
  return write(value) + "\n";
}
