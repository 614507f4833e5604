// Snapshot texts of the live documents. A document that did not change since its last snapshot gets the
// very same text object again, so consecutive history steps share it: a step that edits one scene of
// twenty holds one new scene text, not twenty. Documents keep their identity through undo
// (restoreInPlace), so the live object is the right key.
//
// The documents are mostly ASCII with Japanese texts, which a JavaScript string holds at two bytes a
// character throughout. A text therefore stays a string only while its step is the newest of its stack
// (the one an undo or redo restores next, without decoding) and is kept as UTF-8 bytes once a newer
// step lies on top of it.

const encoder = new TextEncoder();
const decoder = new TextDecoder();

/** A document's JSON text in a history step, shared by every step in which the document did not change. */
export class SnapshotText {
  private text: string | undefined;
  private bytes: Uint8Array | undefined;

  constructor(text: string) {
    this.text = text;
  }

  /** Keeps the text as UTF-8 bytes from now on. */
  compact(): void {
    if (this.text === undefined) return;
    this.bytes = encoder.encode(this.text);
    this.text = undefined;
  }

  /** The document the text holds. */
  parse(): unknown {
    return JSON.parse(this.text ?? decoder.decode(this.bytes));
  }

  equals(other: SnapshotText): boolean {
    if (this === other) return true;
    if (this.text !== undefined && other.text !== undefined) return this.text === other.text;
    const mine = this.utf8();
    const theirs = other.utf8();
    return mine.length === theirs.length && mine.every((byte, index) => byte === theirs[index]);
  }

  private utf8(): Uint8Array {
    return this.bytes ?? encoder.encode(this.text);
  }
}

export class SnapshotTexts {
  /** The last snapshot of each document and its JSON, to tell whether the document changed since. */
  private readonly last = new WeakMap<object, { json: string; snapshot: SnapshotText }>();

  /** The JSON text of `document`; "null" for a document that is not there. */
  textOf(document: object | undefined): SnapshotText {
    if (document === undefined) return new SnapshotText("null");
    const json = JSON.stringify(document);
    const previous = this.last.get(document);
    if (previous?.json === json) return previous.snapshot;
    const snapshot = new SnapshotText(json);
    this.last.set(document, { json, snapshot });
    return snapshot;
  }
}
