import { EditOps } from "../../ops/EditOps";
import type { StudioStore } from "../../store/StudioStore";
import { rows, type FieldRow } from "../fields/FieldRow";

export function uiForm(store: StudioStore): FieldRow[] {
  const windows = store.project.ui?.windows ?? [];
  const dialogs = store.project.ui?.dialogs ?? [];
  return rows([
    {
      control: "section",
      label: "共通ウィンドウ",
      hint: "すべてのシーンに重ねて出すウィンドウです。シーンのウィンドウと同じく絵・文字・ボタンを置けます。",
      action: { label: "＋", title: "追加", run: () => EditOps.addCommonWindow(store) },
    },
    windows.length === 0 && { control: "hint", text: "まだありません。＋で足すか、シーンのウィンドウで「共通にする」を入れてください。" },
    ...windows.map(
      (window): FieldRow => ({
        control: "custom",
        render: () => (
          <button type="button" class="site-row list-row" onClick={() => store.setSelection({ kind: "window", windowId: window.id })}>
            <span>{window.title || window.id}</span>
            <span class="dim">{window.layers.length + (window.buttons?.length ?? 0)} 個</span>
          </button>
        ),
      }),
    ),
    { control: "section", label: "ダイアログ", hint: "中身は左の一覧から選んで編集します。", action: { label: "＋", title: "ダイアログを追加", run: () => EditOps.addDialog(store) } },
    ...dialogs.map(
      (dialog): FieldRow => ({
        control: "custom",
        render: () => (
          <button type="button" class="site-row list-row" onClick={() => store.setSelection({ kind: "dialog", id: dialog.id })}>
            <span>
              <span class="tag mono">dlg</span> {dialog.title || dialog.id}
            </span>
            <span class="dim">項目{dialog.controls.length}</span>
          </button>
        ),
      }),
    ),
  ]);
}
