// Snapshot texts of the live documents. A document that did not change since its last snapshot gets the
// very same string again, so consecutive history steps share it: a step that edits one scene of twenty
// holds one new scene text, not twenty. Documents keep their identity through undo (restoreInPlace), so
// the live object is the right key.

export class SnapshotTexts {
  private readonly lastText = new WeakMap<object, string>();

  /** The JSON text of `document`; "null" for a document that is not there. */
  textOf(document: object | undefined): string {
    if (document === undefined) return "null";
    const text = JSON.stringify(document);
    const previous = this.lastText.get(document);
    if (previous === text) return previous;
    this.lastText.set(document, text);
    return text;
  }
}
