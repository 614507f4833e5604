import { isRecord, type JsonRecord } from "../../sim/jsonValues";

// The validator reads documents as they stand: a list may be missing or not a list, an entry may be any
// JSON value, an id may be a number. These readers let every rule skip what it cannot read and go on.

/** Calls `visit` for each entry of a list that is a record, with its position among all entries. */
export function eachRecord(list: unknown, visit: (record: JsonRecord, index: number) => void): void {
  if (!Array.isArray(list)) return;
  for (let index = 0; index < list.length; index++) {
    const entry: unknown = list[index];
    if (isRecord(entry)) visit(entry, index);
  }
}

/** The number of entries of a list; anything that is not a list has none. */
export function countOf(list: unknown): number {
  return Array.isArray(list) ? list.length : 0;
}

/** The string ids of a list's records. */
export function idsOf(list: unknown): Set<string> {
  const ids = new Set<string>();
  eachRecord(list, (record) => {
    if (typeof record.id === "string") ids.add(record.id);
  });
  return ids;
}

/** A document value as a message shows it: text as written, numbers and booleans plainly, anything else as nothing. */
export function shown(value: unknown): string {
  if (typeof value === "string") return value;
  if (typeof value === "number" || typeof value === "boolean") return String(value);
  return "";
}

/** Whether an optional key holds something: present, not null and not empty text. */
export function isSet(value: unknown): boolean {
  return value !== undefined && value !== null && value !== "";
}

/** Whether a membership test can match: only text ids name anything. */
export function isIn(ids: ReadonlySet<string> | ReadonlyMap<string, unknown>, id: unknown): boolean {
  return typeof id === "string" && ids.has(id);
}
