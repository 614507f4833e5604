import type { View, WindowDoc } from "../../../engine/content/types";
import { EditOps } from "../../ops/EditOps";
import type { StudioStore } from "../../store/StudioStore";
import { rows, type FieldRow } from "../fields/FieldRow";
import { foundRecord } from "../fields/RecordRef";
import { entityRow } from "./entityHead";

export function viewForm(store: StudioStore, window: WindowDoc, view: View, index: number): FieldRow[] {
  const at = foundRecord(() => store.windowById(window.id)?.views?.[index]);
  return rows([
    { control: "section", label: "画角", hint: "ウィンドウの枠の見え方の一つです。画角切り替えのボタンで替わります。" },
    { control: "text", label: "表示名", at, key: "title", step: "画角名" },
    { control: "text", label: "ID", at, key: "id", step: "画角ID", mono: true },
    { control: "hint", text: `レイヤー ${view.layers.length} / 判定 ${view.hotspots?.length ?? 0} / ボタン ${view.buttons?.length ?? 0}— 中身は左の一覧から追加します。` },
    (window.views?.length ?? 0) < 2 && { control: "hint", tone: "bad", text: "画角が1つだけだと切り替わりません。もう1つ足すか、削除して直下に戻してください。" },
    entityRow({ word: "画角", duplicate: () => EditOps.duplicateView(store, window.id, index), remove: () => EditOps.removeView(store, window.id, index) }),
  ]);
}
