import { useRef } from "preact/hooks";

import type { PaneSide, PaneState } from "./PaneState";

const DRAG_THRESHOLD_PX = 3;

interface DragStart {
  x: number;
  width: number;
  moved: boolean;
}

/** Drags a side pane's width, or toggles the pane on a double click; a press that does not move does neither. */
export function Splitter({ panes, side }: { panes: PaneState; side: PaneSide }) {
  const start = useRef<DragStart | null>(null);
  return (
    <div class={`splitter splitter-${side}`} title="ドラッグで幅を変更 / ダブルクリックで開閉" role="separator" aria-orientation="vertical"
      onPointerDown={(event) => {
        if (event.button !== 0) return;
        event.currentTarget.setPointerCapture(event.pointerId);
        start.current = { x: event.clientX, width: panes.width(side), moved: false };
      }}
      onPointerMove={(event) => {
        const drag = start.current;
        if (!drag) return;
        const dx = event.clientX - drag.x;
        if (!drag.moved && Math.abs(dx) < DRAG_THRESHOLD_PX) return;
        drag.moved = true;
        panes.drag(side, side === "tree" ? drag.width + dx : drag.width - dx);
      }}
      onPointerUp={() => {
        if (start.current?.moved) panes.store();
        start.current = null;
      }}
      onPointerCancel={() => {
        if (start.current?.moved) panes.store();
        start.current = null;
      }}
      onDblClick={() => panes.toggle(side)} />
  );
}
