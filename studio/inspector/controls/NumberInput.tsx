import { useLayoutEffect, useRef } from "preact/hooks";
import type { NumberRow } from "../fields/FieldRow";
import { commitField } from "../fields/commitField";
import { useForm } from "../fields/FormContext";

export function storedNumber(row: NumberRow): number {
  const stored = row.at.get()?.[row.key];
  if (row.display) return row.display(stored);
  return typeof stored === "number" && Number.isFinite(stored) ? stored : (row.shown ?? 0);
}

/** Text that is a number: not blank and finite. Anything else ("12a", "") is refused. */
export function parseTyped(text: string): number | undefined {
  if (text.trim() === "") return undefined;
  const value = Number(text);
  return Number.isFinite(value) ? value : undefined;
}

export function commitNumber(form: ReturnType<typeof useForm>, row: NumberRow, value: number, typed = false): void {
  commitField(form, row, row.adjust ? row.adjust(value) : value, undefined, typed);
}

/**
 * A number box. Typing that is not a number changes nothing; leaving the box shows the stored value
 * again. While the author types, a re-render does not overwrite a box that already shows the stored
 * number ("1." stays "1." while 1 is stored).
 */
export function NumberInput({ row }: { row: NumberRow }) {
  const form = useForm();
  const input = useRef<HTMLInputElement>(null);
  const stored = storedNumber(row);
  useLayoutEffect(() => {
    const box = input.current;
    if (!box) return;
    if (document.activeElement === box && parseTyped(box.value) === stored) return;
    box.value = String(stored);
  });
  return (
    <input
      ref={input}
      type="number"
      step={row.stepSize ?? "any"}
      min={row.min}
      max={row.max}
      onInput={(event) => {
        const value = parseTyped((event.currentTarget as HTMLInputElement).value);
        if (value !== undefined) commitNumber(form, row, value, true);
      }}
      onBlur={(event) => {
        form.store.endTyping();
        (event.currentTarget as HTMLInputElement).value = String(storedNumber(row));
      }}
    />
  );
}
