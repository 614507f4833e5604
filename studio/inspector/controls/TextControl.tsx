import { useLayoutEffect, useRef } from "preact/hooks";
import type { TextRow } from "../fields/FieldRow";
import { commitField } from "../fields/commitField";
import { useForm } from "../fields/FormContext";
import { FieldFrame } from "./FieldFrame";

function shownText(row: TextRow, stored: unknown): string {
  if (row.display) return row.display(stored);
  if (typeof stored === "string") return stored;
  return stored === undefined ? (row.shown ?? "") : String(stored);
}

/**
 * A one-line input or a text area; the keystrokes typed in one go are one step. A field that turns its text into a
 * list ("2, 5" → [2, 5]) would lose a half-typed comma or line if the stored list were shown back at
 * every keystroke, so while the author types, the box keeps what they typed.
 */
export function TextControl({ row }: { row: TextRow }) {
  const form = useForm();
  const box = useRef<HTMLInputElement & HTMLTextAreaElement>(null);
  const text = shownText(row, row.at.get()?.[row.key]);
  useLayoutEffect(() => {
    const element = box.current;
    if (!element || (row.display && document.activeElement === element)) return;
    if (element.value !== text) element.value = text;
  });
  const onInput = (event: Event) => commitField(form, row, (event.currentTarget as HTMLInputElement).value, undefined, true);
  const onBlur = () => {
    form.store.endTyping();
    if (box.current) box.current.value = shownText(row, row.at.get()?.[row.key]);
  };
  const className = row.mono ? "mono" : undefined;
  return (
    <FieldFrame label={row.label} control="text" fieldKey={row.key} hint={row.hint} title={row.title}>
      {row.rows ? (
        <textarea ref={box} class={className} rows={row.rows} placeholder={row.placeholder} onInput={onInput} onBlur={onBlur} />
      ) : (
        <input ref={box} type="text" class={className} placeholder={row.placeholder} onInput={onInput} onBlur={onBlur} />
      )}
    </FieldFrame>
  );
}
