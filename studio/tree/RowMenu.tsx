import type { TreeRow } from "./TreeRow";

export interface RowMenuShown {
  row: TreeRow;
  x: number;
  y: number;
}

/** A tree row's right-click menu: what the row itself offers, with the keys that do the same. */
export function RowMenu({ shown, onRename, onClose }: { shown: RowMenuShown; onRename: (row: TreeRow) => void; onClose: () => void }) {
  const { row } = shown;
  const item = (label: string, keys: string, act: (() => void) | undefined) =>
    act && (
      <button class="menu-item" role="menuitem" onClick={() => {
        onClose();
        act();
      }}>
        <span>{label}</span>
        <kbd class="menu-keys">{keys}</kbd>
      </button>
    );
  const items = [
    item("名前を変更", "F2", row.rename && (() => onRename(row))),
    item("複製", "Ctrl+D", row.duplicate),
    item("上へ", "", row.moveUp),
    item("下へ", "", row.moveDown),
    item("削除", "Delete", row.remove),
  ].filter(Boolean);
  if (items.length === 0) return null;
  return (
    <>
      <div class="menu-backdrop" onClick={onClose} onContextMenu={(event) => {
        event.preventDefault();
        onClose();
      }} />
      <div class="menu row-menu" role="menu" style={{ left: `${shown.x}px`, top: `${shown.y}px` }}
        onKeyDown={(event) => event.key === "Escape" && onClose()}>
        {items}
      </div>
    </>
  );
}
