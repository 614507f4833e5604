// A form is a table of rows, as the forms are specified: label, where the value lives (record and key),
// the control, the write rule and the undo label. The field controls render the rows; one generic test
// walks every field of every form through them.

import type { ComponentChildren } from "preact";
import type { EditScope } from "../../store/HistoryEntry";
import type { Selection } from "../../store/Selection";
import type { RecordRef } from "./RecordRef";
import type { FieldValue, WriteRule } from "./writeRule";

/** Where a field's value lives and how a change is written, shared by every keyed control. */
export interface KeyedField {
  label: string;
  at: RecordRef;
  key: string;
  /** Undo label of a change. */
  step: string;
  rule?: WriteRule;
  /**
   * Replaces the rule's write for fields whose change does more than set one key (a record made with
   * defaults, a second key cleared). Runs inside the step with the record taken for the change.
   */
  write?: (record: Record<string, unknown>, value: FieldValue) => void;
  hint?: string;
  title?: string;
  /** The form's scope unless the field also changes other documents. */
  scope?: EditScope;
}

export interface SectionRow {
  control: "section";
  label: string;
  hint?: string;
  /** A button in the head, such as the add button of a list section. */
  action?: { label: string; title?: string; run(): void };
}

export interface HintRow {
  control: "hint";
  text: string;
  tone?: "bad";
}

export interface TextRow extends KeyedField {
  control: "text";
  /** Shown while the key is absent. */
  shown?: string;
  /** A text area of this many rows instead of a one-line input. */
  rows?: number;
  placeholder?: string;
  mono?: boolean;
  /** How a stored non-text value (a list) reads in the box; the write turns the text back. */
  display?: (value: unknown) => string;
}

export interface NumberRow extends KeyedField {
  control: "number";
  /** Step of the input; "any" when absent. */
  stepSize?: number;
  min?: number;
  max?: number;
  /** Shown while the key is absent. */
  shown?: number;
  /** What the box shows for the stored value, for a number kept in another unit (a percentage of an opacity). */
  display?: (stored: unknown) => number;
  /** Turns a typed number into the stored one (a clamp, a rounding); the rule then applies. */
  adjust?: (value: number) => number;
}

export interface PairRow {
  control: "pair";
  label: string;
  /** Axis names; "X" and "Y" by default. */
  names?: [string, string];
  fields: [NumberRow, NumberRow];
}

export interface SelectOption {
  label: string;
  /** Undefined removes the key. */
  value: FieldValue | undefined;
  /** A stored value this option also stands for (the removing option for a stored default). */
  matches?: FieldValue;
  group?: string;
  /** Chosen, it runs this (one step of its own) instead of storing a value: "＋ 新しい…". */
  run?: () => void;
}

export interface SelectRow extends KeyedField {
  control: "select";
  options: SelectOption[];
  /** The value shown while the key is absent. */
  shown?: FieldValue;
  /** Which option is shown, for a list that stands for something other than its key's value. */
  current?: () => FieldValue | undefined;
  /** The arrow button that opens the chosen entity. */
  jump?: (value: FieldValue | undefined) => Selection | undefined;
}

export interface CheckRow extends KeyedField {
  control: "check";
  /** Whether the box is ticked while the key is absent. */
  shown?: boolean;
  /** Ticked whenever the key holds a value, whatever it is (a size, which may be 0). */
  whenPresent?: true;
}

export interface ColourRow extends KeyedField {
  control: "colour";
  /** What the picker shows while the value is no "#" + 6 hex digits. */
  shown?: string;
  /** A button shown while a colour is stored that removes it (its text is also its undo label). */
  reset?: string;
}

export interface PictureRow extends KeyedField {
  control: "picture";
  /** The part name the picker puts first. */
  part: string;
  /** Undo label of clearing the slot. */
  clearStep: string;
  /** The clearing button's text: "外す" unless given ("既定に戻す" where clearing falls back to a default). */
  clearText?: string;
  /** Shown while the key is absent. */
  emptyText?: string;
  /** Shown for an empty id; "（なし）" unless given. */
  blankText?: string;
  /** "draw nothing" stores an empty id instead of removing the key. */
  storeEmptyPick?: boolean;
  /** Replaces removing the key when the slot is cleared. */
  clear?: () => void;
}

/** A condition: its sentence and its tree of rows; removing it deletes the key. */
export interface ConditionRow extends KeyedField {
  control: "condition";
}

/** Anything a table cannot say in one row (the id field, a condition, an effect list, a card). */
export interface CustomRow {
  control: "custom";
  render(): ComponentChildren;
}

export type FieldRow = SectionRow | HintRow | TextRow | NumberRow | PairRow | SelectRow | CheckRow | ColourRow | PictureRow | ConditionRow | CustomRow;

/** Conditional rows read as plain lists: `false`, `null` and `undefined` entries are dropped. */
export type RowList = (FieldRow | false | null | undefined)[];

export function rows(list: RowList): FieldRow[] {
  return list.filter((row): row is FieldRow => Boolean(row));
}
