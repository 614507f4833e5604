import { EditOps } from "../ops/EditOps";
import type { StudioStore } from "../store/StudioStore";
import type { PreviewSettings } from "../canvas/PreviewSettings";

/** The validation's findings over the preview; a row with a place leads there. */
export function IssuesPanel({ store, settings }: { store: StudioStore; settings: PreviewSettings }) {
  const issues = store.issues;
  if (!settings.issuesShown.value || issues.length === 0) return null;
  const folded = settings.issuesFolded.value;
  const errors = issues.filter((issue) => issue.level === "error").length;
  const warnings = issues.length - errors;
  return (
    <div class="issues-panel" role="region" aria-label="検証結果">
      <button type="button" class="issues-head" title="クリックで開閉" onClick={() => (settings.issuesFolded.value = !folded)}>
        <span class="issues-caret">{folded ? "▸" : "▾"}</span>
        {`検証結果 — エラー ${errors} / 警告 ${warnings}`}
      </button>
      {!folded && (
        <ul class="issues-list">
          {issues.map((issue, index) => {
            const site = issue.site;
            return (
              <li
                key={index}
                class={`issue issue-${issue.level}${site ? " issue-site" : ""}`}
                title={site ? "押すとその場所へ移ります" : undefined}
                onClick={site ? () => EditOps.goToSite(store, site) : undefined}
              >
                <span class="issue-where">{issue.where}</span>
                <span class="issue-message">
                  {issue.message}
                  {site && <span class="issue-arrow"> →</span>}
                </span>
              </li>
            );
          })}
        </ul>
      )}
    </div>
  );
}
