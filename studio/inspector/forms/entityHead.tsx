// The top and bottom of an entity form: its section head, id field and used-by list, and the duplicate
// and delete row.

import type { RefKind } from "../../../engine/content/references/RefKind";
import { EntityRow, type EntityRowProps } from "../controls/EntityRow";
import { IdField } from "../controls/IdField";
import { UsedByList } from "../controls/UsedByList";
import type { FieldRow } from "../fields/FieldRow";

export function idRow(kind: RefKind, id: string): FieldRow {
  return { control: "custom", render: () => <IdField key={id} kind={kind} id={id} /> };
}

export function usedByRow(kind: RefKind, id: string): FieldRow {
  return { control: "custom", render: () => <UsedByList kind={kind} id={id} /> };
}

export function entityRow(props: EntityRowProps): FieldRow {
  return { control: "custom", render: () => <EntityRow {...props} /> };
}
