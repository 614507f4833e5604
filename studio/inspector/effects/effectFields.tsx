// The fields of each effect type, as rows of the effect card.

import type { Effect } from "../../../engine/content/types";
import type { StudioStore } from "../../store/StudioStore";
import { rows, type FieldRow } from "../fields/FieldRow";
import type { RecordRef } from "../fields/RecordRef";
import { ADVANCE_OPTIONS, entityOptions, gaugeOptions, HAND_OPTIONS, jumpToEntity, jumpToScene, sceneOptions, stageOptions } from "../forms/choices";
import { TalkIds } from "./TalkIds";

/** A state's value: its stages by name when it has them, else a number. */
function stateValueRow(store: StudioStore, effect: Effect, at: RecordRef, label: string, key: string, step: string): FieldRow {
  const stages = stageOptions(store.project, effect.id);
  return stages ? { control: "select", label, at, key, step, options: stages } : { control: "number", label, at, key, step };
}

function stateRow(store: StudioStore, at: RecordRef, withJump: boolean): FieldRow {
  return { control: "select", label: "ステート", at, key: "id", step: "対象ステート", options: entityOptions(store.project.states), jump: withJump ? jumpToEntity("state") : undefined };
}

/** The rows of an effect's own fields; nested lists are drawn by the card. */
export function effectFieldRows(store: StudioStore, effect: Effect, at: RecordRef): FieldRow[] {
  const { project, scene } = store;
  switch (effect.type) {
    case "gauge":
      return [
        { control: "select", label: "ゲージ", at, key: "id", step: "対象ゲージ", options: gaugeOptions(project), jump: jumpToEntity("gauge") },
        { control: "number", label: "増減", at, key: "add", step: "ゲージ加算値", stepSize: 0.05 },
        { control: "check", label: "難易度倍率を掛ける", at, key: "scaleByDifficulty", step: "難易度倍率", rule: "trueOrFalse", shown: true },
        { control: "check", label: "オート速度を係数にする", at, key: "scaleByAutoSpeed", step: "オート速度係数", rule: "trueOrFalse" },
      ];
    case "setState":
      return [stateRow(store, at, true), stateValueRow(store, effect, at, "値", "value", "設定値")];
    case "stepState":
      return [stateRow(store, at, false), { control: "number", label: "段階送り", at, key: "by", step: "段階送り" }];
    case "toggleState":
      return [
        stateRow(store, at, false),
        stateValueRow(store, effect, at, "値A", "a", "値A"),
        stateValueRow(store, effect, at, "値B", "b", "値B"),
        { control: "hint", text: "実行するたびに A と B を交互に切り替えます。" },
      ];
    case "setFlag":
      return [{ control: "select", label: "フラグ", at, key: "id", step: "対象フラグ", options: entityOptions(project.flags), jump: jumpToEntity("flag") }];
    case "reaction":
      return [{ control: "select", label: "リアクション", at, key: "id", step: "対象リアクション", options: entityOptions(scene?.reactions), jump: jumpToEntity("reaction") }];
    case "dialogue":
      return [{ control: "select", label: "会話", at, key: "id", step: "対象の会話", options: entityOptions(scene?.dialogues) }];
    case "talk":
      return rows([
        { control: "hint", text: "セリフIDを上から順に再生します。＋で追加・×で削除・↑↓で並べ替え。" },
        { control: "custom", render: () => <TalkIds at={at} /> },
        { control: "select", label: "送り方", at, key: "advance", step: "送り方", options: ADVANCE_OPTIONS },
        effect.advance === "auto" && { control: "number", label: "1行の時間(ms)", at, key: "autoMs", step: "自動送り時間", stepSize: 100, shown: 2300, rule: "removeZero", hint: "空のときは会話の共通の送り間隔に従います。" },
        { control: "number", label: "開始前の待ち(ms)", at, key: "startDelayMs", step: "開始前の待ち", stepSize: 100, rule: "removeZero" },
        { control: "check", label: "会話中は操作をロック", at, key: "lock", step: "会話ロック", rule: "falseOrRemove", shown: true },
      ]);
    case "random":
      return [
        { control: "hint", text: "条件が成り立ち、確率に当たったときに、下の効果をまとめて実行します。" },
        { control: "number", label: "確率（1=必ず）", at, key: "chance", step: "確率", stepSize: 0.05, shown: 1, adjust: (value) => Math.min(1, Math.max(0, value)) },
        { control: "condition", label: "条件（任意）", at, key: "when", step: "条件" },
      ];
    case "delay":
      return [
        { control: "hint", text: "待ってから下の効果をまとめて実行します。その間もほかの操作は進みます。" },
        { control: "number", label: "待ち時間(ms)", at, key: "ms", step: "待ち時間", stepSize: 100, shown: 500, adjust: (value) => Math.max(0, value) },
      ];
    case "afterDialogue":
      return [{ control: "hint", text: "会話中なら終わるまで待ち、会話中でなければすぐに実行します。" }];
    case "speedStep":
      return [
        { control: "hint", text: "オート速度を変えます（＋で速く、−でゆっくり）。セリフの並び再生と一緒に使えます。" },
        { control: "number", label: "変化量（＋速く / −ゆっくり）", at, key: "delta", step: "速度変化量", stepSize: 0.05, shown: 0.25 },
        { control: "number", label: "連打クールダウン(ms)", at, key: "cooldownMs", step: "速度クールダウン", stepSize: 100, rule: "removeZero" },
      ];
    case "setHand":
      return [{ control: "select", label: "手の状態", at, key: "contact", step: "手の状態", options: HAND_OPTIONS }];
    case "gotoScene":
      return [{ control: "select", label: "行き先", at, key: "id", step: "行き先のシーン", options: sceneOptions(store.scenes), jump: jumpToScene(store) }];
    case "setDifficulty":
      return [{ control: "select", label: "難易度", at, key: "id", step: "選ぶ難易度", options: entityOptions(project.difficulties), jump: jumpToEntity("difficulty") }];
    default:
      return [{ control: "hint", text: `種類「${effect.type}」の項目はここでは編集できません。` }];
  }
}
