import type { SelectRow } from "../fields/FieldRow";
import { commitField } from "../fields/commitField";
import { useForm } from "../fields/FormContext";
import { jumpTo } from "../jumpTo";
import { FieldFrame } from "./FieldFrame";

/** The option index showing `value`, or -1. */
function indexOf(row: SelectRow, value: unknown): number {
  const exact = row.options.findIndex((option) => option.value === value);
  return exact >= 0 ? exact : row.options.findIndex((option) => option.matches !== undefined && option.matches === value);
}

/** A list of options; the stored value that no option names shows as itself, so the list never lies. */
export function SelectControl({ row }: { row: SelectRow }) {
  const form = useForm();
  const stored = row.at.get()?.[row.key];
  const current = row.current ? row.current() : stored === undefined ? row.shown : stored;
  let selected = indexOf(row, current);
  if (selected < 0 && stored === undefined) selected = indexOf(row, undefined);
  const groups = [...new Set(row.options.map((option) => option.group))];
  const optionsOf = (group: string | undefined) =>
    row.options.map((option, index) => (option.group === group ? <option key={index} value={String(index)}>{option.label}</option> : null));
  const target = row.jump?.(row.options[selected]?.value ?? (current as string | undefined));
  return (
    <FieldFrame label={row.label} control="select" fieldKey={row.key} hint={row.hint} title={row.title}>
      <div class="select-line">
        <select
          value={selected < 0 ? "stored" : String(selected)}
          onChange={(event) => {
            const option = row.options[Number((event.currentTarget as HTMLSelectElement).value)];
            if (!option) return;
            if (option.run) {
              // The list shows the stored value again until the run's step changes it.
              (event.currentTarget as HTMLSelectElement).value = selected < 0 ? "stored" : String(selected);
              option.run();
            } else if (option.value === undefined) {
              if (row.write) commitField(form, row, "");
              else if (row.at.get()?.[row.key] !== undefined) form.store.edit(row.step, () => delete row.at.take()[row.key], row.scope ?? form.scope);
            } else commitField(form, row, option.value);
          }}
        >
          {selected < 0 && (
            <option value="stored" disabled>
              {current === undefined ? "" : String(current)}
            </option>
          )}
          {groups.map((group) => (group === undefined ? optionsOf(undefined) : <optgroup label={group}>{optionsOf(group)}</optgroup>))}
        </select>
        {target && typeof current === "string" && current !== "" && (
          <button type="button" class="icon jump" title={`「${current}」を開く`} onClick={() => jumpTo(form.store, target)}>
            →
          </button>
        )}
      </div>
    </FieldFrame>
  );
}
