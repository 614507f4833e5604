import { EditOps } from "../ops/EditOps";
import { windowRows } from "./boxRows";
import { listRows } from "./projectRows";
import { renameWith } from "./renameParts";
import type { RowContext } from "./RowContext";
import { sortDialoguesById } from "./sortDialogues";
import type { TreeRow } from "./TreeRow";

export function sceneWindowRows(context: RowContext): TreeRow[] {
  const windows = context.store.scene?.windows ?? [];
  return windows.flatMap((window, index) => windowRows(context, window, index, windows.length, false));
}

export function commandRows(context: RowContext): TreeRow[] {
  return listRows(context, {
    kind: "command",
    tag: "cmd",
    items: context.store.scene?.commands ?? [],
    tail: (command) => (command.essential ? "必須" : undefined),
    remove: (command) => EditOps.removeCommand(context.store, command.id),
    scope: "all",
  });
}

export function actionRows(context: RowContext): TreeRow[] {
  return listRows(context, {
    kind: "action",
    tag: "act",
    items: context.store.scene?.actions ?? [],
    remove: (action) => EditOps.removeAction(context.store, action.id),
    scope: "all",
  });
}

export function reactionRows(context: RowContext): TreeRow[] {
  return listRows(context, {
    kind: "reaction",
    tag: "rct",
    items: context.store.scene?.reactions ?? [],
    tail: (reaction) => (reaction.serifu ? String(reaction.serifu.pick?.length ?? 0) : undefined),
    remove: (reaction) => EditOps.removeReaction(context.store, reaction.id),
    scope: "all",
  });
}

export function dialogueRows(context: RowContext): TreeRow[] {
  const { store } = context;
  const dialogues = store.scene?.dialogues ?? [];
  const sort: TreeRow = { key: "dlg:sort", tag: "", name: "", depth: 1, selection: null, sort: () => sortDialoguesById(store) };
  return [
    ...(dialogues.length > 1 ? [sort] : []),
    ...listRows(context, {
      kind: "dialogue",
      tag: "dlg",
      items: dialogues,
      tail: (dialogue) => `${dialogue.lines?.length ?? 0}行`,
      remove: (dialogue) => EditOps.removeDialogue(store, dialogue.id),
      scope: "all",
    }),
  ];
}

export function commonUiRows(context: RowContext): TreeRow[] {
  const { store } = context;
  const ui = store.project.ui;
  const windows = ui?.windows ?? [];
  const dialogs = ui?.dialogs ?? [];
  return [
    { key: "ui", tag: "cui", name: "共通ウィンドウとダイアログ", tail: `${windows.length}枚`, depth: 1, selection: { kind: "ui" } },
    ...windows.flatMap((window, index) => windowRows(context, window, index, windows.length, true)),
    { key: "confirm", tag: "cnf", name: "確認ポップアップの見た目", tail: store.project.ui?.confirmPopup ? "ポップアップ" : "組み込み", depth: 1, selection: { kind: "confirm" } },
    ...dialogs.map((dialog): TreeRow => ({
      key: `dialog:${dialog.id}`,
      tag: "dlg",
      name: dialog.title || dialog.id,
      tail: `${dialog.controls?.length ?? 0}項目`,
      depth: 1,
      selection: { kind: "dialog", id: dialog.id },
      duplicate: () => EditOps.duplicateDialog(store, dialog.id),
      remove: () => context.confirmRemove(dialog.title || dialog.id, () => EditOps.removeDialog(store, dialog.id)),
      rename: (text) => renameWith(store, text, (title) => (dialog.title = title), "project"),
    })),
    {
      key: "add:ui",
      tag: "",
      name: "",
      depth: 1,
      selection: null,
      adds: [
        { label: "ポップアップ", run: () => EditOps.addPopup(store) },
        { label: "共通ウィンドウ", run: () => EditOps.addCommonWindow(store) },
      ],
    },
  ];
}
