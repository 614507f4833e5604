import type { ActionDoc } from "../../../engine/content/types";
import { EditOps } from "../../ops/EditOps";
import type { EffectOwner } from "../../ops/effectLists";
import type { StudioStore } from "../../store/StudioStore";
import { EffectList } from "../effects/EffectList";
import { rows, type FieldRow } from "../fields/FieldRow";
import { childRecord, recordOf } from "../fields/RecordRef";
import { entityOptions, jumpToEntity } from "./choices";
import { entityRow, idRow, usedByRow } from "./entityHead";

function refusedRows(store: StudioStore, action: ActionDoc, owner: EffectOwner): FieldRow[] {
  const head: FieldRow = {
    control: "section",
    label: "拒否されたとき",
    hint: "条件を満たさない操作は「失敗」ではなく、別のゲージを足すなどほかの効果で表します。",
  };
  if (!action.onRefused) {
    return [
      head,
      {
        control: "custom",
        render: () => (
          <div class="inline-line">
            <span class="dim">何も起きない</span>
            <button type="button" onClick={() => EditOps.toggleOnRefused(store, action.id)}>
              拒否時の効果を付ける
            </button>
          </div>
        ),
      },
    ];
  }
  return [
    head,
    {
      control: "custom",
      render: () => (
        <div class="inline-line">
          <button type="button" onClick={() => EditOps.addEffect(store, owner, "onRefused", [])}>
            ＋ 効果を足す
          </button>
          <button type="button" onClick={() => EditOps.toggleOnRefused(store, action.id)}>
            まるごと外す
          </button>
        </div>
      ),
    },
    { control: "custom", render: () => <EffectList address={{ owner, list: "onRefused", containers: [] }} /> },
  ];
}

function firstTimeRows(store: StudioStore, action: ActionDoc): FieldRow[] {
  const head: FieldRow = { control: "section", label: "初回イベント" };
  if (!action.firstTime) {
    return [
      head,
      {
        control: "custom",
        render: () => (
          <div class="inline-line">
            <span class="dim">なし</span>
            <button type="button" onClick={() => EditOps.toggleFirstTime(store, action.id)}>
              初回だけの反応を付ける
            </button>
          </div>
        ),
      },
    ];
  }
  const at = childRecord(recordOf(action), "firstTime");
  return [
    head,
    { control: "select", label: "フラグ", at, key: "flag", step: "初回フラグ", options: entityOptions(store.project.flags), jump: jumpToEntity("flag") },
    { control: "select", label: "リアクション", at, key: "reaction", step: "初回リアクション", options: entityOptions(store.scene?.reactions), jump: jumpToEntity("reaction") },
    {
      control: "custom",
      render: () => (
        <button type="button" onClick={() => EditOps.toggleFirstTime(store, action.id)}>
          外す
        </button>
      ),
    },
  ];
}

export function actionForm(store: StudioStore, action: ActionDoc): FieldRow[] {
  const at = recordOf(action);
  const owner: EffectOwner = { kind: "action", actionId: action.id };
  return rows([
    { control: "section", label: "アクション" },
    idRow("action", action.id),
    { control: "text", label: "表示名", at, key: "label", step: "アクション名" },
    { control: "condition", label: "前提条件", at, key: "requires", step: "前提条件" },
    { control: "custom", render: () => <EffectList title="効果" address={{ owner, list: "effects", containers: [] }} /> },
    ...refusedRows(store, action, owner),
    ...firstTimeRows(store, action),
    usedByRow("action", action.id),
    entityRow({
      word: "アクション",
      refCount: EditOps.refCount(store, "action", action.id),
      duplicate: () => EditOps.duplicateInList(store, "action", action.id),
      remove: () => EditOps.removeAction(store, action.id),
    }),
  ]);
}
