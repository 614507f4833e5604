import type { StudioApp } from "./StudioApp";

function validationSummary(errors: number, warnings: number): { text: string; tone: string } {
  if (errors === 0 && warnings === 0) return { text: "問題なし", tone: "ok" };
  return { text: `エラー${errors} / 警告${warnings}`, tone: errors > 0 ? "bad" : "warn" };
}

export function StatusBar({ app }: { app: StudioApp }) {
  const { studio } = app;
  const issues = studio.issues;
  const errors = issues.filter((issue) => issue.level === "error").length;
  const summary = validationSummary(errors, issues.length - errors);
  const selfCheck = app.preview.selfCheck.value;
  const folder = app.projectFolder.value;
  const journalFailure = app.journal.failure.value;
  return (
    <footer class="status-bar">
      <button class={`status-item ${summary.tone}`} onClick={() => (app.validationShown.value = !app.validationShown.value)}>
        検証 {summary.text}
      </button>
      {selfCheck && (
        <span class={`status-item ${selfCheck.passed < selfCheck.total ? "bad" : "ok"}`}>
          自己テスト {selfCheck.passed} / {selfCheck.total}
        </span>
      )}
      <span class="status-item">履歴 {studio.undoDepth}</span>
      {journalFailure && <span class="status-item bad" title={journalFailure}>安全のための控えを書き込めません: {journalFailure}</span>}
      <span class="spacer" />
      {app.desktop
        ? <span class="status-item path" title={folder ?? ""}>編集中: {folder}</span>
        : <span class="status-item">ブラウザ実行（保存はダウンロード）</span>}
      <span class="status-item soft">Ctrl+Z 元に戻す Ctrl+S 保存</span>
    </footer>
  );
}
