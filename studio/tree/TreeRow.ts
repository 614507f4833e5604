import type { ListKind } from "../ops/listOps";
import type { Selection } from "../store/Selection";

/** A box of parts: a window itself, or one of its views. */
export interface BoxRef {
  windowId: string;
  viewIndex?: number;
}

/** What a row is when it is dragged, and what it stands for as a drop target. */
export type TreeSpot =
  | { kind: "list"; list: ListKind; index: number }
  | { kind: "scene"; index: number }
  | { kind: "window"; index: number }
  | { kind: "commonWindow"; index: number }
  | { kind: "view"; windowId: string; index: number }
  | { kind: "slider"; windowId: string; index: number }
  | ({ kind: "layer" | "button" | "hotspot"; index: number; group?: string } & BoxRef)
  | ({ kind: "group"; index: number; id: string } & BoxRef);

/** A row a drag can land on: before or after the spot it stands for, at the end of a list (add rows), or into a group. */
export type DropSpot =
  | { at: "row"; spot: TreeSpot }
  | { at: "end"; spot: TreeSpot }
  | ({ at: "into"; groupId: string } & BoxRef);

export interface AddButton {
  label: string;
  title?: string;
  run: () => void;
}

/** One row of the tree, with what it can do. Rows are rebuilt from the documents; they hold no state. */
export interface TreeRow {
  key: string;
  /** Three letters shown in a small box when the row has no thumbnail. */
  tag: string;
  name: string;
  tail?: string;
  depth: number;
  selection: Selection | null;
  thumb?: string;
  /** Hidden in the preview or unused by the active scene: drawn struck through and faded. */
  hidden?: boolean;
  /** Runs before the row's selection is set (a scene row makes its scene active). */
  onSelect?: () => void;
  /** The row's own fold key, when its contents can be folded. */
  fold?: string;
  folded?: boolean;
  moveUp?: () => void;
  moveDown?: () => void;
  duplicate?: () => void;
  remove?: () => void;
  rename?: (text: string) => void;
  drag?: TreeSpot;
  drops?: DropSpot[];
  /** Add rows: a button per thing to add. */
  adds?: AddButton[];
  /** The dialogue section's sort button. */
  sort?: () => void;
}

/** The tooltip of a renamable row. */
export function rowTooltip(row: TreeRow): string {
  return `${row.name}${row.drag ? "（掴んで並べ替え／ダブルクリックで名前を変更）" : "（ダブルクリックで名前を変更）"}`;
}
