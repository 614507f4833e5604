// Undo writes a parsed snapshot back into the live documents instead of replacing them, so that views
// holding a document, a window or a layer keep holding the same object after undo and redo.

type JsonRecord = Record<string, unknown>;

function isContainer(value: unknown): value is JsonRecord | unknown[] {
  return typeof value === "object" && value !== null;
}

/** The value that takes `snapshot`'s place: `live` itself, refilled, when both are arrays or both are objects. */
function restoredValue(live: unknown, snapshot: unknown): unknown {
  if (!isContainer(snapshot)) return snapshot;
  if (Array.isArray(snapshot)) {
    const target = Array.isArray(live) ? live : [];
    restoreArray(target, snapshot);
    return target;
  }
  const target = isContainer(live) && !Array.isArray(live) ? live : {};
  restoreRecord(target, snapshot);
  return target;
}

function restoreArray(live: unknown[], snapshot: readonly unknown[]): void {
  live.length = snapshot.length;
  for (let index = 0; index < snapshot.length; index++) live[index] = restoredValue(live[index], snapshot[index]);
}

export function restoreRecord(live: JsonRecord, snapshot: JsonRecord): void {
  for (const key of Object.keys(live)) if (!Object.hasOwn(snapshot, key)) delete live[key];
  for (const key of Object.keys(snapshot)) live[key] = restoredValue(live[key], snapshot[key]);
}
