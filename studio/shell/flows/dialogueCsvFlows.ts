import { invoke } from "../../../engine/shell/shell";
import { decodeCsvBytes } from "../../csv/decodeCsvBytes";
import { importQuestion, importSummary, NOTHING_CHANGES, NOTHING_TO_IMPORT } from "../../csv/importSummary";
import { EditOps } from "../../ops/EditOps";
import { confirmed } from "../confirmed";
import { errorText } from "../errorText";
import type { StudioApp } from "../StudioApp";
import { downloadText } from "./contentFlows";

const CSV_FILE = "会話.csv";
const IMPORTED_TOAST_MS = 7000;
const FAILED_TOAST_MS = 9000;

/** Opens the browser's file chooser for a CSV table and imports the chosen file. */
export function chooseDialogueCsv(app: StudioApp): void {
  const input = document.createElement("input");
  input.type = "file";
  input.accept = ".csv,text/csv";
  input.addEventListener("change", () => {
    const file = input.files?.[0];
    if (file) void importDialogueCsvFile(app, file);
  });
  input.click();
}

/** Reads the table, shows what it would change and applies it once the author agrees. */
export async function importDialogueCsvFile(app: StudioApp, file: Blob): Promise<void> {
  try {
    const text = decodeCsvBytes(new Uint8Array(await file.arrayBuffer()));
    const plan = EditOps.planDialogueImport(app.studio, text);
    if (plan.importsNothing) {
      app.toasts.show(NOTHING_TO_IMPORT, "bad", FAILED_TOAST_MS);
      return;
    }
    if (!plan.changed) {
      app.toasts.show(NOTHING_CHANGES, "ok", IMPORTED_TOAST_MS);
      return;
    }
    if (!(await confirmed(importQuestion(plan.changes)))) return;
    plan.apply();
    app.toasts.show(importSummary(plan.changes, plan.counts), "ok", IMPORTED_TOAST_MS);
  } catch (error) {
    app.fail(error, FAILED_TOAST_MS);
  }
}

/** Writes every dialogue as one table, with a byte order mark so that spreadsheets read it as UTF-8. */
export async function exportDialogueCsv(app: StudioApp): Promise<void> {
  const text = "\uFEFF" + EditOps.exportDialoguesCsv(app.studio);
  if (!app.desktop) {
    downloadText(CSV_FILE, text, "text/csv;charset=utf-8");
    return;
  }
  try {
    const path = await invoke<string>("save_project_file", { relPath: CSV_FILE, contents: text });
    app.message.show("会話CSVを書き出しました", path);
  } catch (error) {
    app.message.show("書き出しに失敗しました", errorText(error));
  }
}
