import { useEffect, useRef } from "preact/hooks";

import { Icon } from "../shell/icons";
import type { DropMark } from "./TreeDrag";
import { rowTooltip, type TreeRow } from "./TreeRow";

interface Props {
  row: TreeRow;
  selected: boolean;
  renaming: boolean;
  mark: DropMark | null;
  onPress: (row: TreeRow, event: PointerEvent) => void;
  /** A right-click: the row is selected and its menu opens at the pointer. */
  onMenu: (row: TreeRow, x: number, y: number) => void;
  onRename: (row: TreeRow | null) => void;
  onToggleFold: (key: string) => void;
}

const INDENT_PX = 12;

function RenameField({ row, onDone }: { row: TreeRow; onDone: () => void }) {
  const input = useRef<HTMLInputElement>(null);
  const finished = useRef(false);
  useEffect(() => {
    input.current?.focus();
    input.current?.select();
  }, []);
  const finish = (commit: boolean) => {
    if (finished.current) return;
    finished.current = true;
    if (commit) row.rename?.(input.current?.value ?? "");
    onDone();
  };
  return (
    <input ref={input} class="rename-field" defaultValue={row.name} aria-label="名前"
      onKeyDown={(event) => {
        event.stopPropagation();
        if (event.key === "Enter") finish(true);
        else if (event.key === "Escape") finish(false);
      }}
      onBlur={() => finish(true)}
      onPointerDown={(event) => event.stopPropagation()} />
  );
}

function RowActions({ row }: { row: TreeRow }) {
  return (
    <span class="row-actions" onPointerDown={(event) => event.stopPropagation()}>
      {row.moveUp && <button class="icon-button small" title="上へ" onClick={row.moveUp}><Icon name="up" size={14} /></button>}
      {row.moveDown && <button class="icon-button small" title="下へ" onClick={row.moveDown}><Icon name="down" size={14} /></button>}
      {row.duplicate && <button class="icon-button small" title="複製" onClick={row.duplicate}><Icon name="duplicate" size={14} /></button>}
      {row.remove && <button class="icon-button small danger" title="削除" onClick={row.remove}><Icon name="close" size={14} /></button>}
    </span>
  );
}

export function TreeRowView({ row, selected, renaming, mark, onPress, onMenu, onRename, onToggleFold }: Props) {
  const indent = { paddingLeft: `${8 + (row.depth - 1) * INDENT_PX}px` };
  const marked = mark?.key === row.key ? ` drop-${mark.place}` : "";
  if (row.adds) {
    return (
      <div class={`tree-row add-row${marked}`} data-key={row.key} style={indent}>
        <Icon name="add" size={12} />
        {row.adds.map((add) => <button key={add.label} class="add-chip" title={add.title} onClick={add.run}>{add.label}</button>)}
      </div>
    );
  }
  if (row.sort) {
    return (
      <div class="tree-row sort-row" data-key={row.key} style={indent}>
        <button class="add-chip" title="ID順に並べ替える" onClick={row.sort}>↕ ID順に並べ替え</button>
      </div>
    );
  }
  return (
    <div class={`tree-row${selected ? " selected" : ""}${row.hidden ? " faded" : ""}${marked}`} data-key={row.key} style={indent}
      tabIndex={0} role="treeitem" aria-selected={selected} title={row.rename ? rowTooltip(row) : row.name}
      onPointerDown={(event) => {
        if (event.button !== 0 || (event.target as Element).closest("button, input")) return;
        onPress(row, event);
      }}
      onContextMenu={(event) => {
        event.preventDefault();
        onMenu(row, event.clientX, event.clientY);
      }}
      onDblClick={(event) => {
        if (row.rename && !(event.target as Element).closest("button, input")) onRename(row);
      }}
      onKeyDown={(event) => {
        if (event.target !== event.currentTarget) return;
        if (event.key === "F2" && row.rename) {
          // Here F2 renames the row instead of toggling the inspector.
          event.preventDefault();
          event.stopPropagation();
          onRename(row);
        } else if (event.key === "Enter" || event.key === " ") {
          event.preventDefault();
          onPress(row, event as unknown as PointerEvent);
        }
      }}>
      {row.fold ? (
        <button class="icon-button fold" title={row.folded ? "中身を開く" : "中身を畳む"} onPointerDown={(event) => event.stopPropagation()}
          onClick={() => onToggleFold(row.fold!)}>
          <Icon name={row.folded ? "right" : "down"} size={12} />
        </button>
      ) : <span class="fold-space" />}
      {row.thumb ? <img class="row-thumb" src={row.thumb} alt="" draggable={false} /> : <span class="row-tag">{row.tag}</span>}
      {renaming ? <RenameField row={row} onDone={() => onRename(null)} /> : <span class="row-name">{row.name}</span>}
      {!renaming && row.tail !== undefined && <span class="row-tail">{row.tail}</span>}
      {!renaming && <RowActions row={row} />}
    </div>
  );
}
