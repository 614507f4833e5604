import type { CheckRow } from "../fields/FieldRow";
import { commitField } from "../fields/commitField";
import { useForm } from "../fields/FormContext";

export function CheckControl({ row }: { row: CheckRow }) {
  const form = useForm();
  const stored = row.at.get()?.[row.key];
  const checked =
    stored === undefined ? (row.shown ?? false) : row.whenPresent ? true : typeof stored === "boolean" ? stored : Boolean(stored);
  return (
    <div class="field check" data-control="check" data-key={row.key} title={row.title}>
      <label>
        <input type="checkbox" checked={checked} onChange={(event) => commitField(form, row, (event.currentTarget as HTMLInputElement).checked)} />
        <span>{row.label}</span>
      </label>
      {row.hint && <div class="hint">{row.hint}</div>}
    </div>
  );
}
