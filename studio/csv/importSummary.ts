import type { DialogueImportChanges, DialogueImportCounts } from "./importDialoguesCsv";

export const NOTHING_TO_IMPORT = "取り込める会話がありませんでした（このプロジェクトのシーンIDと会話IDのある行がありません）";
export const NOTHING_CHANGES = "CSVの会話は今の会話と同じです（変更はありません）";

/**
 * The toast after an import, in the question's own words and counts (a scene's dialogues are replaced
 * as a whole, but what the author was asked about is what changed); skipped rows are mentioned only when
 * there were some.
 */
export function importSummary({ replaced, added, removed }: DialogueImportChanges, { scenes, skipped }: DialogueImportCounts): string {
  const ignored = skipped > 0 ? ` / 無視${skipped}行` : "";
  return `会話を取り込みました（変わる会話 ${replaced}件 / 新しい会話 ${added}件 / なくなる会話 ${removed}件 / ${scenes}シーン${ignored}）`;
}

/** The question asked before an import is applied. */
export function importQuestion({ replaced, added, removed, linesChanged }: DialogueImportChanges): string {
  return `会話をCSVから取り込みます。\n変わる会話 ${replaced}件 / 新しい会話 ${added}件 / なくなる会話 ${removed}件（セリフ ${linesChanged}行）\nよろしいですか？`;
}
