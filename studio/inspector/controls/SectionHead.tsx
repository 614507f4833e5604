import type { SectionRow } from "../fields/FieldRow";

export function SectionHead({ row }: { row: SectionRow }) {
  return (
    <div class="section" data-control="section">
      <div class="section-head">
        <span>{row.label}</span>
        {row.action && (
          <button type="button" class="icon add" title={row.action.title} onClick={row.action.run}>
            {row.action.label}
          </button>
        )}
      </div>
      {row.hint && <div class="hint">{row.hint}</div>}
    </div>
  );
}
