import type { TypingField } from "../../store/StudioStore";
import type { FormContext } from "./FormContext";
import type { KeyedField } from "./FieldRow";
import { storedValue, writeByRule, type FieldValue } from "./writeRule";

/**
 * Writes one field change as one step. A change that would store what is already stored records
 * nothing, so picking the current option or typing the same number leaves the history alone. Typed
 * changes (`typed`) join the step of the keystrokes before them in the same field.
 */
export function commitField(context: FormContext, field: KeyedField, value: FieldValue, defaultValue?: FieldValue, typed = false): void {
  if (!field.write) {
    const rule = field.rule ?? "plain";
    const current = field.at.get()?.[field.key];
    const next = storedValue(value, rule, defaultValue);
    if (current === next && (next !== undefined || field.at.get() !== undefined)) return;
  }
  context.store.edit(
    field.step,
    () => {
      const record = field.at.take();
      if (field.write) field.write(record, value);
      else writeByRule(record, field.key, value, field.rule ?? "plain", defaultValue);
    },
    field.scope ?? context.scope,
    {
      within: field.scope === undefined ? context.within : undefined,
      typing: typed ? typingField(field) : undefined,
    },
  );
}

/** The record a typed field writes to, found now (before the step may create it), and its key. */
function typingField(field: KeyedField): TypingField | undefined {
  const record = field.at.get();
  return record ? { record, key: field.key } : undefined;
}

/** Deletes the field's key as one step; nothing when it is absent. */
export function clearField(context: FormContext, field: Pick<KeyedField, "at" | "key" | "scope">, step: string): void {
  const record = field.at.get();
  if (!record || !(field.key in record)) return;
  context.store.edit(step, () => delete field.at.take()[field.key], field.scope ?? context.scope, { within: field.scope === undefined ? context.within : undefined });
}
