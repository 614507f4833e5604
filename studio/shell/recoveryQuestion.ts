import type { QuestionShown } from "./QuestionState";
import type { InterruptedSave, JournalText, LeftOver } from "./RecoveryJournal";

interface RecoveryAnswers {
  restore: (journal: JournalText) => void;
  discard: () => void;
}

function fileList(paths: string[]): string {
  return paths.length > 0 ? paths.join("、") : "なし";
}

function interruptedLines(save: InterruptedSave): string {
  return `前回の保存は途中で終わりました。\n新しい内容になったファイル: ${fileList(save.written)}\n前の内容のままのファイル: ${fileList(save.unwritten)}`;
}

/** What the author is asked at an open that found unsaved edits or a save cut short; null when neither. */
export function recoveryQuestion({ journal, interrupted }: LeftOver, answers: RecoveryAnswers): QuestionShown | null {
  if (!journal && !interrupted) return null;
  const title = interrupted ? "前回の保存が途中で終わっています" : "保存されていない変更が残っています";
  if (!journal) {
    return {
      title,
      body: `${interruptedLines(interrupted!)}\n\n書き留めた変更はありません。内容を確かめてから、もう一度保存してください。`,
      choices: [{ label: "閉じる", tone: "primary", run: () => {} }],
    };
  }
  const when = new Date(journal.savedAt).toLocaleString("ja-JP");
  const restoring = "復元すると、その変更が戻ります（保存するまでファイルは変わりません）。";
  return {
    title,
    body: interrupted
      ? `${interruptedLines(interrupted)}\n\n${when} の時点の変更が書き留めてあります。\n${restoring}`
      : `前回は ${when} の時点の変更が保存されないまま終わりました。\n${restoring}`,
    choices: [
      { label: "復元する", tone: "primary", run: () => answers.restore(journal) },
      { label: "破棄する", tone: "danger", run: answers.discard },
    ],
  };
}
