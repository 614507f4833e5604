import type { ValidationIssue } from "../engine/content/validation/issue";

/** The project's validation findings in the console: one line, or a collapsed group with one line per finding. */
export function logValidation(issues: readonly ValidationIssue[]): void {
  if (issues.length === 0) {
    console.info("プロジェクト検証: 問題なし");
    return;
  }
  const errors = issues.filter((issue) => issue.level === "error").length;
  console.groupCollapsed(`プロジェクト検証: エラー ${errors} / 警告 ${issues.length - errors}`);
  for (const issue of issues) {
    const line = `[${issue.where}] ${issue.message}`;
    if (issue.level === "error") console.error(line);
    else console.warn(line);
  }
  console.groupEnd();
}
