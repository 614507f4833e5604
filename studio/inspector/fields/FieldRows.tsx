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

/** About the height of a labelled field, for the space a section keeps before it is first laid out. */
const ROW_ESTIMATE_PX = 48;

/** The rows from each section head up to the next. */
function sections(rows: readonly FieldRow[]): FieldRow[][] {
  const groups: FieldRow[][] = [];
  for (const row of rows) {
    if (row.control === "section" || groups.length === 0) groups.push([]);
    groups[groups.length - 1]!.push(row);
  }
  return groups;
}

/**
 * A form's table, rendered row by row. Each section is a block of its own that the browser may leave
 * unlaid while it is scrolled out of the pane, so that a long form opens within a frame.
 */
export function FieldRows({ rows }: { rows: readonly FieldRow[] }) {
  const keys = rowKeys(rows);
  let index = 0;
  return (
    <>
      {sections(rows).map((group) => {
        const first = index;
        return (
          <div class="form-section" key={keys[first]} style={{ containIntrinsicSize: `auto ${group.length * ROW_ESTIMATE_PX}px` }}>
            {group.map((row) => (
              <FieldRowView key={keys[index++]} row={row} />
            ))}
          </div>
        );
      })}
    </>
  );
}
