// How a field stores what the author entered. The forms name one rule per field, as their tables do.

/**
 * - `plain`: stored as given.
 * - `removeEmpty`: an empty text deletes the key; `trimRemoveEmpty` trims first and stores the trimmed text.
 * - `removeZero`: 0 deletes the key; `removeNotPositive` deletes it for 0 or less.
 * - `trueOrRemove`: on stores true, off deletes the key.
 * - `falseOrRemove`: on deletes the key (the reader's default is on), off stores false.
 * - `trueOrFalse`: stores the boolean as it is.
 * - `removeAtDefault`: the field's default value deletes the key.
 */
export type WriteRule =
  | "plain"
  | "removeEmpty"
  | "trimRemoveEmpty"
  | "removeZero"
  | "removeNotPositive"
  | "trueOrRemove"
  | "falseOrRemove"
  | "trueOrFalse"
  | "removeAtDefault";

export type FieldValue = string | number | boolean;

/** Writes `value` into `record[key]` under the rule; `defaultValue` serves `removeAtDefault`. */
export function writeByRule(record: Record<string, unknown>, key: string, value: FieldValue, rule: WriteRule, defaultValue?: FieldValue): void {
  const stored = storedValue(value, rule, defaultValue);
  if (stored === undefined) delete record[key];
  else record[key] = stored;
}

/** What the rule stores for `value`, or undefined when the key goes. */
export function storedValue(value: FieldValue, rule: WriteRule, defaultValue?: FieldValue): FieldValue | undefined {
  switch (rule) {
    case "plain":
    case "trueOrFalse":
      return value;
    case "removeEmpty":
      return value === "" ? undefined : value;
    case "trimRemoveEmpty": {
      const text = String(value).trim();
      return text === "" ? undefined : text;
    }
    case "removeZero":
      return value === 0 ? undefined : value;
    case "removeNotPositive":
      return typeof value === "number" && value <= 0 ? undefined : value;
    case "trueOrRemove":
      return value === true ? true : undefined;
    case "falseOrRemove":
      return value === false ? false : undefined;
    case "removeAtDefault":
      return value === defaultValue ? undefined : value;
  }
}
