import type { StateDef } from "../../../engine/content/types";
import { EditOps } from "../../ops/EditOps";
import type { StudioStore } from "../../store/StudioStore";
import { rows, type FieldRow } from "../fields/FieldRow";
import { recordOf } from "../fields/RecordRef";
import { entityRow, idRow, usedByRow } from "./entityHead";
import { StageCards } from "./StageCards";

export function stateForm(store: StudioStore, state: StateDef): FieldRow[] {
  const at = recordOf(state);
  const staged = (state.type ?? "stage") === "stage";
  return rows([
    { control: "section", label: "ステート" },
    idRow("state", state.id),
    { control: "text", label: "表示名", at, key: "label", step: "ステート名" },
    {
      control: "select",
      label: "種類",
      at,
      key: "type",
      step: "ステート種別",
      shown: "stage",
      options: [
        { label: "段階（0,1,2…）", value: "stage" },
        { label: "真偽", value: "bool" },
        { label: "数値", value: "number" },
      ],
      write: (record, type) => {
        record.type = type;
        if (type === "stage" && !(Array.isArray(record.stages) && record.stages.length > 0)) record.stages = [{ label: "通常" }];
      },
    },
    { control: "number", label: "初期値", at, key: "initial", step: "初期値" },
    { control: "check", label: "下げられる", at, key: "reversible", step: "可逆性", rule: "trueOrFalse", shown: true },
    { control: "check", label: "手のリセットで戻す", at, key: "resetOnHandReset", step: "手のリセットの対象", rule: "trueOrFalse", hint: "手の置き場所で決まる状態に使います。" },
    staged && {
      control: "section",
      label: "段階",
      hint: "段階ごとに、その段階へ上がる条件を付けられます。",
      action: { label: "＋", title: "段階を追加", run: () => EditOps.addStage(store, state.id) },
    },
    staged && { control: "custom", render: () => <StageCards store={store} state={state} /> },
    usedByRow("state", state.id),
    entityRow({
      word: "ステート",
      refCount: EditOps.refCount(store, "state", state.id),
      duplicate: () => EditOps.duplicateInList(store, "state", state.id),
      remove: () => EditOps.removeState(store, state.id),
    }),
  ]);
}
