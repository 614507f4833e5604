import { ConditionField } from "../conditions/ConditionField";
import { CheckControl } from "../controls/CheckControl";
import { ColourControl } from "../controls/ColourControl";
import { NumberControl } from "../controls/NumberControl";
import { NumberPair } from "../controls/NumberPair";
import { PictureSlot } from "../controls/PictureSlot";
import { SectionHead } from "../controls/SectionHead";
import { SelectControl } from "../controls/SelectControl";
import { TextControl } from "../controls/TextControl";
import type { FieldRow } from "./FieldRow";

function FieldRowView({ row }: { row: FieldRow }) {
  switch (row.control) {
    case "section":
      return <SectionHead row={row} />;
    case "hint":
      return <div class={row.tone === "bad" ? "hint bad" : "hint"}>{row.text}</div>;
    case "text":
      return <TextControl row={row} />;
    case "number":
      return <NumberControl row={row} />;
    case "pair":
      return <NumberPair row={row} />;
    case "select":
      return <SelectControl row={row} />;
    case "check":
      return <CheckControl row={row} />;
    case "colour":
      return <ColourControl row={row} />;
    case "picture":
      return <PictureSlot row={row} />;
    case "condition":
      return <ConditionField row={row} />;
    case "custom":
      return <>{row.render()}</>;
  }
}

/**
 * Rows are keyed by what they show, so that a row appearing above (trial settings switched on) does not
 * hand its neighbours' state, such as a refused colour text, to another field.
 */
function rowKeys(rows: readonly FieldRow[]): string[] {
  const seen = new Map<string, number>();
  return rows.map((row) => {
    const base = `${row.control}|${"label" in row ? row.label : ""}|${"key" in row ? row.key : ""}`;
    const count = seen.get(base) ?? 0;
    seen.set(base, count + 1);
    return `${base}|${count}`;
  });
}

/** A form's table, rendered row by row. */
export function FieldRows({ rows }: { rows: readonly FieldRow[] }) {
  const keys = rowKeys(rows);
  return (
    <>
      {rows.map((row, index) => (
        <FieldRowView key={keys[index]} row={row} />
      ))}
    </>
  );
}
