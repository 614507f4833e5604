import type { PairRow } from "../fields/FieldRow";
import { FieldFrame } from "./FieldFrame";
import { NumberInput } from "./NumberInput";
import { ScrubLabel } from "./ScrubLabel";

export function NumberPair({ row }: { row: PairRow }) {
  const names = row.names ?? ["X", "Y"];
  return (
    <FieldFrame label={row.label} control="pair">
      <div class="pair">
        {row.fields.map((field, index) => (
          <label class="pair-part" data-control="number" data-key={field.key} key={index}>
            <ScrubLabel name={names[index]!} row={field} />
            <NumberInput row={field} />
          </label>
        ))}
      </div>
    </FieldFrame>
  );
}
