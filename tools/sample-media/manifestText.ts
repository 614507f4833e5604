// The text of manifest.json exactly as the host's asset scan writes it, so that the committed sample
// index is byte for byte what a rescan of the sample folder gives.
import type { ManifestRecord } from "../../engine/content/types";

/** Ids are ordered by their UTF-8 bytes (a shorter prefix first), which is not JavaScript's UTF-16 order. */
export function compareBytes(a: string, b: string): number {
  return Buffer.compare(Buffer.from(a, "utf8"), Buffer.from(b, "utf8"));
}

export function jsonQuote(text: string): string {
  let quoted = '"';
  for (const character of text) {
    const code = character.codePointAt(0)!;
    if (character === '"') quoted += '\\"';
    else if (character === "\\") quoted += "\\\\";
    else if (character === "\n") quoted += "\\n";
    else if (character === "\r") quoted += "\\r";
    else if (character === "\t") quoted += "\\t";
    else if (code < 0x20) quoted += "\\u" + code.toString(16).padStart(4, "0");
    else quoted += character;
  }
  return quoted + '"';
}

function recordText(record: ManifestRecord): string {
  return [
    "  {",
    `    "id": ${jsonQuote(record.id)},`,
    `    "scene": ${jsonQuote(record.scene)},`,
    `    "name": ${jsonQuote(record.name)},`,
    `    "src": ${jsonQuote(record.src)},`,
    `    "w": ${record.w},`,
    `    "h": ${record.h}`,
    "  }",
  ].join("\n");
}

/** The records sorted by id (stably, so equal ids keep the order they were found in) and laid out. */
export function manifestText(records: readonly ManifestRecord[]): string {
  const sorted = [...records].sort((a, b) => compareBytes(a.id, b.id));
  return "[\n" + sorted.map(recordText).join(",\n") + "\n]\n";
}
