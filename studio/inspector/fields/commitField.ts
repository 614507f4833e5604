import type { TypingField } from "../../store/StudioStore";
import type { FormContext } from "./FormContext";
import type { KeyedField } from "./FieldRow";
import { storedValue, writeByRule, type FieldValue } from "./writeRule";

/** Whether writing `value` would change nothing that is stored. */
function unchanged(field: KeyedField, value: FieldValue, defaultValue?: FieldValue): boolean {
  if (field.write) return false;
  const current = field.at.get()?.[field.key];
  const next = storedValue(value, field.rule ?? "plain", defaultValue);
  return current === next && (next !== undefined || field.at.get() !== undefined);
}

function writeField(field: KeyedField, value: FieldValue, defaultValue?: FieldValue): void {
  const record = field.at.take();
  if (field.write) field.write(record, value);
  else writeByRule(record, field.key, value, field.rule ?? "plain", defaultValue);
}

/**
 * Writes one field change as one step. A change that would store what is already stored records
 * nothing, so picking the current option or typing the same number leaves the history alone. Typed
 * changes (`typed`) join the step of the keystrokes before them in the same field.
 */
export function commitField(context: FormContext, field: KeyedField, value: FieldValue, defaultValue?: FieldValue, typed = false): void {
  if (unchanged(field, value, defaultValue)) return;
  context.store.edit(field.step, () => writeField(field, value, defaultValue), field.scope ?? context.scope, {
    within: field.scope === undefined ? context.within : undefined,
    typing: typed ? typingField(field) : undefined,
  });
}

/**
 * A field changed continuously by one gesture (a scrub): the gesture is one step, a store transaction
 * opened at the press and closed at the release, and each value on the way is written in place.
 */
export class FieldGesture {
  constructor(private readonly context: FormContext, private readonly field: KeyedField) {
    context.store.beginTransaction(field.step, field.scope ?? context.scope, field.scope === undefined ? context.within : undefined);
  }

  write(value: FieldValue): void {
    if (unchanged(this.field, value)) return;
    writeField(this.field, value);
    this.context.store.touch(this.field.step);
  }

  end(): void {
    this.context.store.endTransaction();
  }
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
