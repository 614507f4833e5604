import { execFileSync } from "node:child_process";
import { describe, expect, it } from "vitest";

import { sampleStore } from "../fixtures/sample";
import { EditOps } from "../ops/EditOps";
import type { StudioStore } from "../store/StudioStore";
import { decodeCsvBytes } from "./decodeCsvBytes";

// A table written out and read back unchanged, also after a spreadsheet's round trip, leaves every
// document exactly as it was. The spreadsheets are stood in for by iconv (a CP932 "Excel" file) and by
// Python's csv module (CR LF rows, every field quoted).

const PYTHON_REWRITE = `
import csv, sys
rows = list(csv.reader(sys.stdin.read().splitlines(keepends=True)))
writer = csv.writer(sys.stdout, quoting=csv.QUOTE_ALL, lineterminator="\\r\\n")
writer.writerows(rows)
`;

function savedTexts(store: StudioStore): string[] {
  return store.serialize().map((file) => file.text);
}

function importUnchanged(store: StudioStore, bytes: Uint8Array): void {
  const before = savedTexts(store);
  const plan = EditOps.planDialogueImport(store, decodeCsvBytes(bytes));
  expect([plan.changed, plan.changes]).toEqual([false, { replaced: 0, added: 0, removed: 0, linesChanged: 0 }]);
  plan.apply();
  expect(savedTexts(store)).toEqual(before);
}

describe("the dialogue table of the sample", () => {
  it("reads back unchanged as written, with its byte-order mark", () => {
    const store = sampleStore();
    importUnchanged(store, new TextEncoder().encode("\uFEFF" + EditOps.exportDialoguesCsv(store)));
  });

  it("reads back unchanged after conversion to CP932", () => {
    const store = sampleStore();
    const cp932 = execFileSync("iconv", ["-f", "UTF-8", "-t", "CP932"], { input: EditOps.exportDialoguesCsv(store) });
    importUnchanged(store, new Uint8Array(cp932));
  });

  it("reads back unchanged after Python's csv module rewrote it with CR LF and every field quoted", () => {
    const store = sampleStore();
    const rewritten = execFileSync("python3", ["-c", PYTHON_REWRITE], { input: EditOps.exportDialoguesCsv(store), env: { ...process.env, PYTHONIOENCODING: "utf-8" } });
    expect(rewritten.toString("utf8").startsWith('"scene","group"')).toBe(true);
    importUnchanged(store, new Uint8Array(rewritten));
  });

  it("changes only the edited cell's line, keeping its face, sounds and presets", () => {
    const store = sampleStore();
    const wheel = store.scenes[1];
    const index = wheel.dialogues.findIndex((dialogue) => dialogue.lines.some((line) => line.face !== undefined && line.text !== ""));
    const dialogue = wheel.dialogues[index];
    const lineIndex = dialogue.lines.findIndex((line) => line.face !== undefined && line.text !== "");
    const line = structuredClone(dialogue.lines[lineIndex]);
    const table = EditOps.exportDialoguesCsv(store);
    const escaped = line.text.replace(/\n/g, "\\n");
    const plan = EditOps.planDialogueImport(store, table.replace(escaped, `${escaped}！`));
    expect(plan.changes).toEqual({ replaced: 1, added: 0, removed: 0, linesChanged: 1 });
    plan.apply();
    expect(store.scenes[1].dialogues[index].lines[lineIndex]).toEqual({ ...line, text: `${line.text}！` });
  });
});
