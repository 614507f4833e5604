import type { CommandDoc } from "../../../engine/content/types";
import { EditOps } from "../../ops/EditOps";
import type { StudioStore } from "../../store/StudioStore";
import { IdField } from "../controls/IdField";
import { rows, type FieldRow } from "../fields/FieldRow";
import { recordOf } from "../fields/RecordRef";
import { entityOptions } from "./choices";
import { entityRow } from "./entityHead";

export function commandForm(store: StudioStore, command: CommandDoc): FieldRow[] {
  const at = recordOf(command);
  const actions = entityOptions(store.scene?.actions);
  const siblings = (store.scene?.commands ?? []).map((each) => each.id);
  return rows([
    { control: "section", label: "コマンド", hint: "ゲーム内の一覧から選んで実行する操作です。一覧に出る条件を満たしたものだけが並びます。" },
    { control: "text", label: "表示名", at, key: "label", step: "コマンド名" },
    { control: "custom", render: () => <IdField key={command.id} id={command.id} siblings={siblings} store={(id) => store.edit("コマンドID", () => (command.id = id))} /> },
    { control: "select", label: "実行するもの", at, key: "action", step: "コマンドの実行先", options: actions },
    { control: "check", label: "進行に必須", at, key: "essential", step: "必須の指定", rule: "trueOrRemove", hint: "必須のコマンドは一覧で色を変えて出します。" },
    {
      control: "select",
      label: "繰り返し押下",
      at,
      key: "repeat",
      step: "繰り返し押下の可否",
      options: [
        { label: "何度でも押せる", value: undefined },
        { label: "何度でも（会話ボタン等・消えにくい）", value: "sustain" },
        { label: "一度で消える（消費）", value: "consume" },
      ],
      hint: "消費するコマンドは、一度実行すると一覧から消えます。",
    },
    { control: "condition", label: "一覧に出す条件", at, key: "unlockWhen", step: "解禁条件" },
    { control: "section", label: "表記の切り替え" },
    { control: "text", label: "もう一方の表記", at, key: "labelAlt", step: "裏の表記", rule: "removeEmpty", hint: "状態によって二つの表記を切り替えるコマンドに使います。" },
    command.labelAlt !== undefined && { control: "select", label: "もう一方の実行先", at, key: "actionAlt", step: "裏の実行先", options: [{ label: "（同じ）", value: undefined }, ...actions] },
    command.labelAlt !== undefined && { control: "condition", label: "裏に切り替わる条件", at, key: "toggleWhen", step: "切り替え条件" },
    entityRow({ word: "コマンド", duplicate: () => EditOps.duplicateInList(store, "command", command.id), remove: () => EditOps.removeCommand(store, command.id) }),
  ]);
}
