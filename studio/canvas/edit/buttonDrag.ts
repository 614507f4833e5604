import type { Button } from "../../../engine/content/types";
import { anchorPoint } from "../../../engine/runtime/layout/anchoredRect";
import { rectOf } from "../../../engine/runtime/layout/documentValues";
import { groupOf } from "../../../engine/runtime/layout/groupLayout";
import { dragAnchored } from "./anchoredDrag";
import type { Drag, EditContext } from "./Drag";
import { handleCursor, type DragMode } from "./handles";
import { canvasSpace, partFrame, snapShift, surfaceScale, type PartLocation } from "./partPlace";
import { dragRect, roundTo } from "./rectDrag";

export const BUTTON_MOVE_LABEL = "ボタンを動かす";
export const BUTTON_RESIZE_LABEL = "ボタンの大きさを変える";

const MIN_SIZE = 16;
const DECIMALS = 3;

function buttonNote(button: Button): string {
  const { x, y, w, h } = rectOf(button.rect);
  return `${button.label || button.id}  x ${x}  y ${y}  ${w}×${h}`;
}

/**
 * Moves or resizes a button by whole units. A free button snaps its rectangle to the grid; a button
 * placed inside a group snaps its pivot point when moved and whole grid steps of size when resized.
 */
export function buttonDrag(context: EditContext, at: PartLocation, mode: DragMode, pressX: number, pressY: number): Drag | null {
  const frame = partFrame(context, at);
  const start = frame?.box.buttons?.[at.index];
  if (!frame || !start) return null;
  const stored = { ...rectOf(start.rect) };
  const scale = surfaceScale(context, frame.window);
  const grouped = groupOf(start, frame.view) !== undefined;
  const item = { stored, parent: frame.canvas, fields: start, space: canvasSpace(context, frame.window), min: MIN_SIZE, decimals: DECIMALS };
  return {
    label: mode === "move" ? BUTTON_MOVE_LABEL : BUTTON_RESIZE_LABEL,
    cursor: handleCursor(mode),
    moveTo(x, y) {
      const now = partFrame(context, at);
      const button = now?.box.buttons?.[at.index];
      if (!now || !button || !(scale > 0)) return null;
      const dx = Math.round((x - pressX) / scale);
      const dy = Math.round((y - pressY) / scale);
      if (!grouped) {
        button.rect = dragAnchored(item, mode, dx, dy, context.snapStep);
        return buttonNote(button);
      }
      const rect = dragRect(stored, mode, dx, dy, MIN_SIZE);
      button.rect = rect;
      const step = context.snapStep;
      if (mode === "move") {
        const box = context.engine.buttonRect(now.window, button, now.view);
        const shift = box ? snapShift(context, now.window, box, anchorPoint(button.pivot)) : { x: 0, y: 0 };
        button.rect = { ...rect, x: roundTo(rect.x + shift.x, DECIMALS), y: roundTo(rect.y + shift.y, DECIMALS) };
      } else if (step > 0 && item.space.scaleX > 0) {
        const cells = (size: number) => Math.max(1, Math.round((size * item.space.scaleX) / step));
        button.rect = { ...rect, w: roundTo((cells(rect.w) * step) / item.space.scaleX, DECIMALS), h: roundTo((cells(rect.h) * step) / item.space.scaleX, DECIMALS) };
      }
      return buttonNote(button);
    },
  };
}
