import type { FlagDef } from "../../../engine/content/types";
import { EditOps } from "../../ops/EditOps";
import type { StudioStore } from "../../store/StudioStore";
import type { FieldRow } from "../fields/FieldRow";
import { recordOf } from "../fields/RecordRef";
import { entityRow, idRow, usedByRow } from "./entityHead";

export function flagForm(store: StudioStore, flag: FlagDef): FieldRow[] {
  return [
    { control: "section", label: "フラグ" },
    idRow("flag", flag.id),
    { control: "text", label: "表示名", at: recordOf(flag), key: "label", step: "フラグ名" },
    { control: "hint", text: "初回イベントの消化管理に使います。一度立つと戻りません。" },
    usedByRow("flag", flag.id),
    entityRow({
      word: "フラグ",
      refCount: EditOps.refCount(store, "flag", flag.id),
      duplicate: () => EditOps.duplicateInList(store, "flag", flag.id),
      remove: () => EditOps.removeFlag(store, flag.id),
    }),
  ];
}
