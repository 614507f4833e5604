import type { ConfirmLook, DialogDoc } from "../../../engine/content/types";
import { numberOr } from "../../../engine/sim/jsonValues";
import type { Drag, EditContext } from "./Drag";

export const DIALOG_LABEL = "ダイアログを動かす";
export const CONFIRM_LABEL = "確認ポップアップを動かす";

type Offsets = Pick<DialogDoc | ConfirmLook, "offsetX" | "offsetY">;

/** A zero offset is the centred default, so its key is left out of the document. */
function writeOffset(target: Offsets, key: "offsetX" | "offsetY", value: number): void {
  if (value === 0) delete target[key];
  else target[key] = value;
}

/**
 * Shifts the open dialog (or the confirmation preview) by whole virtual pixels from where it was centred.
 * The project's `ui.confirm` is made when it is first moved away from the centre.
 */
export function panelDrag(context: EditContext, pressX: number, pressY: number): Drag | null {
  const { engine, store, viewport } = context;
  const top = engine.topOverlay();
  if (!top) return null;
  const dialogId = top.kind === "dialog" ? top.id : undefined;
  const find = (create: boolean): Offsets | undefined => {
    const { project } = store;
    if (dialogId !== undefined) return project.ui?.dialogs?.find((dialog) => dialog.id === dialogId);
    if (create) {
      project.ui ??= { dialogs: [] };
      project.ui.confirm ??= {};
    }
    return project.ui?.confirm;
  };
  const start = find(false);
  if (dialogId !== undefined && !start) return null;
  const from = { x: numberOr(start?.offsetX, 0), y: numberOr(start?.offsetY, 0) };
  const area = engine.screenArea(viewport);
  return {
    label: dialogId !== undefined ? DIALOG_LABEL : CONFIRM_LABEL,
    cursor: "grabbing",
    moveTo(x, y) {
      if (!(area.scale > 0)) return null;
      const offsetX = from.x + Math.round((x - pressX) / area.scale);
      const offsetY = from.y + Math.round((y - pressY) / area.scale);
      const target = find(offsetX !== 0 || offsetY !== 0);
      const note = `ずらし  x ${offsetX}  y ${offsetY}`;
      if (!target) return dialogId === undefined ? note : null;
      writeOffset(target, "offsetX", offsetX);
      writeOffset(target, "offsetY", offsetY);
      return note;
    },
  };
}
