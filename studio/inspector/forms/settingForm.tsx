import type { SettingDef } from "../../../engine/content/types";
import { EditOps } from "../../ops/EditOps";
import type { StudioStore } from "../../store/StudioStore";
import { rows, type FieldRow } from "../fields/FieldRow";
import { recordOf } from "../fields/RecordRef";
import { entityRow, idRow, usedByRow } from "./entityHead";

export function settingForm(store: StudioStore, setting: SettingDef): FieldRow[] {
  const at = recordOf(setting);
  return rows([
    { control: "section", label: "設定値", hint: "ゲームの設定画面で変える値です。シーンをまたいで残り、最初からやり直しても戻りません。条件から読めます。" },
    { control: "text", label: "表示名", at, key: "label", step: "設定名" },
    idRow("setting", setting.id),
    usedByRow("setting", setting.id),
    {
      control: "select",
      label: "種類",
      at,
      key: "type",
      step: "設定の種類",
      options: [
        { label: "ON / OFF", value: "toggle" },
        { label: "数値", value: "number" },
      ],
    },
    { control: "number", label: "初期値", at, key: "initial", step: "初期値" },
    setting.type === "number" && { control: "number", label: "最小", at, key: "min", step: "最小", shown: 0 },
    setting.type === "number" && { control: "number", label: "最大", at, key: "max", step: "最大", shown: 1 },
    { control: "text", label: "補足", at, key: "note", step: "補足", rule: "removeEmpty" },
    entityRow({ word: "設定", duplicate: () => EditOps.duplicateInList(store, "setting", setting.id), remove: () => EditOps.removeSetting(store, setting.id) }),
  ]);
}
