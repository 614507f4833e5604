import type { DialogueImportCounts } from "./importDialoguesCsv";

/** The toast after an import; skipped rows are mentioned only when there were some. */
export function importSummary({ added, removed, scenes, skipped }: DialogueImportCounts): string {
  const ignored = skipped > 0 ? ` / 無視${skipped}行` : "";
  return `会話を取り込みました（差し替え${added}件 / 削除${removed}件 / ${scenes}シーン${ignored}）`;
}
