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

function write(value: unknown, indent: string): string {
  if (Array.isArray(value)) {
    if (value.length === 0) return "[]";
    const inner = indent + "  ";
    // As in JSON.stringify, an undefined array slot is written as null so that positions are kept.
    const items = value.map((item) => inner + (item === undefined ? "null" : write(item, inner)));
    return `[\n${items.join(",\n")}\n${indent}]`;
  }
  if (typeof value === "object" && value !== null) {
    const entries = Object.entries(value).filter(([, item]) => item !== undefined);
    if (entries.length === 0) return "{}";
    const inner = indent + "  ";
    entries.sort(([a], [b]) => compareKeys(a, b));
    const members = entries.map(([key, item]) => `${inner}${JSON.stringify(key)}: ${write(item, inner)}`);
    return `{\n${members.join(",\n")}\n${indent}}`;
  }
  // Strings keep non-ASCII text raw; numbers get the shortest text that reads back to the same value.
  return JSON.stringify(value) ?? "null";
}

/** The text of a saved project or scene document: canonical key order, two-space indentation, final newline. */
export function serializeDocument(value: unknown): string {
  return write(value, "") + "\n";
}
