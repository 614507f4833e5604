import type { NumberRow } from "../fields/FieldRow";
import { FieldFrame } from "./FieldFrame";
import { NumberInput } from "./NumberInput";

export function NumberControl({ row }: { row: NumberRow }) {
  return (
    <FieldFrame label={row.label} control="number" fieldKey={row.key} hint={row.hint} title={row.title}>
      <NumberInput row={row} />
    </FieldFrame>
  );
}
