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

  /** Keeps the text as UTF-8 bytes from now on; returns how much that changed `size`. */
  compact(): number {
    if (this.text === undefined) return 0;
    const before = this.size;
    this.bytes = encoder.encode(this.text);
    this.text = undefined;
    return this.size - before;
  }

  /** Bytes the text takes as it is held now. */
  get size(): number {
    return this.text !== undefined ? this.text.length * 2 : this.bytes!.length;
  }

  /** The document the text holds. */
  parse(): unknown {
    return JSON.parse(this.json());
  }

  json(): string {
    return this.text ?? decoder.decode(this.bytes);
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

/**
 * The last known text of each live document. Documents change only inside the store's steps (and the
 * touches of a gesture), and the store marks the documents a step may have changed; a document not
 * marked since its last text still reads as that text. A snapshot therefore costs one serialisation per
 * changed document, not one per document. Each document also carries a version that moves whenever its
 * text does, for the work done per document (validation).
 */
export class SnapshotTexts {
  private readonly last = new WeakMap<object, KnownText>();
  /** Documents that may differ from their last text. */
  private readonly unsure = new Set<object>();
  private versions = 0;

  /** The JSON text of `document`; "null" for a document that is not there. */
  textOf(document: object | undefined): SnapshotText {
    if (document === undefined) return new SnapshotText("null");
    return this.known(document).snapshot;
  }

  /** A number that changes whenever the document's text does. */
  versionOf(document: object): number {
    return this.known(document).version;
  }

  /** The document may have changed in place since its last text. */
  mark(document: object): void {
    this.unsure.add(document);
  }

  /**
   * The document was just written back from `snapshot`. It is serialised again when next asked for, as
   * restoring may order keys differently; a text equal to the snapshot's then keeps this version.
   */
  restored(document: object, snapshot: SnapshotText): void {
    this.last.set(document, { json: snapshot.json(), snapshot, version: ++this.versions });
    this.unsure.add(document);
  }

  private known(document: object): KnownText {
    const previous = this.last.get(document);
    if (previous && !this.unsure.has(document)) return previous;
    this.unsure.delete(document);
    const json = JSON.stringify(document);
    if (previous?.json === json) return previous;
    const known = { json, snapshot: new SnapshotText(json), version: ++this.versions };
    this.last.set(document, known);
    return known;
  }
}

interface KnownText {
  json: string;
  snapshot: SnapshotText;
  version: number;
}
