import type { DialogControl, DialogDoc, ProjectDoc } from "../../engine/content/types";
import type { StudioStore } from "../store/StudioStore";
import { freshId, idsIn, insertCopyAfter } from "./freshId";
import { inRange, moveItem, stepTarget } from "./listMoves";
import { projectUi } from "./projectUi";
import { step } from "./step";

function dialogById(store: StudioStore, id: string): DialogDoc | undefined {
  return store.project.ui?.dialogs.find((dialog) => dialog.id === id);
}

export function addDialog(store: StudioStore): string | undefined {
  return step(store, "ダイアログを追加", () => () => {
    const { dialogs } = projectUi(store.project);
    const id = freshId("dialog", idsIn(dialogs));
    dialogs.push({ id, title: "新しいダイアログ", width: 0.4, controls: [] });
    store.setSelection({ kind: "dialog", id });
    return id;
  });
}

export function duplicateDialog(store: StudioStore, id: string): string | undefined {
  return step(store, "ダイアログを複製", () => {
    const dialogs = store.project.ui?.dialogs;
    const index = dialogs?.findIndex((dialog) => dialog.id === id) ?? -1;
    if (!inRange(dialogs, index)) return undefined;
    return () => {
      const copy = insertCopyAfter(dialogs, index);
      store.setSelection({ kind: "dialog", id: copy.id });
      return copy.id;
    };
  });
}

/** Drops the common windows' buttons (in the windows and their views) that open the dialog. */
function removeOpeners(project: ProjectDoc, dialogId: string): void {
  for (const window of project.ui?.windows ?? []) {
    for (const box of [window, ...(window.views ?? [])]) {
      if (!box.buttons) continue;
      box.buttons = box.buttons.filter(
        (button) => !(button.action.type === "ui" && button.action.action.type === "openDialog" && button.action.action.id === dialogId),
      );
    }
  }
}

export function removeDialog(store: StudioStore, id: string): void {
  step(store, "ダイアログを削除", () => {
    const dialogs = store.project.ui?.dialogs;
    const index = dialogs?.findIndex((dialog) => dialog.id === id) ?? -1;
    if (!inRange(dialogs, index)) return undefined;
    return () => {
      dialogs.splice(index, 1);
      removeOpeners(store.project, id);
    };
  });
}

function controlFor(type: string, project: ProjectDoc): DialogControl {
  switch (type) {
    case "text":
      return { type: "text", text: "説明文" };
    case "volume":
      return { type: "volume", category: "se", label: "効果音 音量" };
    case "tint":
      return { type: "tint", label: "色合い" };
    case "difficulty":
      return { type: "difficulty", label: "難易度" };
    case "setting":
      return { type: "setting", id: project.settings?.[0]?.id ?? "" };
    default:
      return { type: "button", label: "ボタン", action: { type: "closeDialog" } };
  }
}

export function addDialogControl(store: StudioStore, dialogId: string, type: string): void {
  step(store, "ダイアログの項目を追加", () => {
    const dialog = dialogById(store, dialogId);
    if (!dialog) return undefined;
    return () => {
      dialog.controls.push(controlFor(type, store.project));
    };
  });
}

export function removeDialogControl(store: StudioStore, dialogId: string, index: number): void {
  step(store, "ダイアログの項目を削除", () => {
    const controls = dialogById(store, dialogId)?.controls;
    if (!inRange(controls, index)) return undefined;
    return () => {
      controls.splice(index, 1);
    };
  });
}

export function moveDialogControl(store: StudioStore, dialogId: string, index: number, delta: number): void {
  step(store, "項目の並べ替え", () => {
    const controls = dialogById(store, dialogId)?.controls;
    const target = stepTarget(controls?.length ?? 0, index, delta);
    if (!controls || target === undefined) return undefined;
    return () => moveItem(controls, index, target);
  });
}
