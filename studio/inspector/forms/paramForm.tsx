import type { ParamDef } from "../../../engine/content/types";
import { EditOps } from "../../ops/EditOps";
import type { StudioStore } from "../../store/StudioStore";
import type { FieldRow } from "../fields/FieldRow";
import { recordOf } from "../fields/RecordRef";
import { entityRow, idRow, usedByRow } from "./entityHead";

export function paramForm(store: StudioStore, param: ParamDef): FieldRow[] {
  const at = recordOf(param);
  return [
    { control: "section", label: "実行時パラメータ", hint: "スライダーで動かす連続した値です。条件から読めます。" },
    { control: "text", label: "表示名", at, key: "label", step: "パラメータ名" },
    idRow("param", param.id),
    usedByRow("param", param.id),
    { control: "number", label: "最小", at, key: "min", step: "最小", stepSize: 0.1 },
    { control: "number", label: "最大", at, key: "max", step: "最大", stepSize: 0.1 },
    { control: "number", label: "初期値", at, key: "initial", step: "初期値", stepSize: 0.1 },
    { control: "text", label: "単位", at, key: "unit", step: "単位", rule: "removeEmpty" },
    entityRow({ word: "パラメータ", duplicate: () => EditOps.duplicateInList(store, "param", param.id), remove: () => EditOps.removeParam(store, param.id) }),
  ];
}
