import type { DialogueDoc, Line, ProjectDoc } from "../../../engine/content/types";
import { EditOps } from "../../ops/EditOps";
import type { StudioStore } from "../../store/StudioStore";
import { PresetEntries } from "../controls/PresetEntries";
import { rows, type FieldRow, type SelectOption } from "../fields/FieldRow";
import { foundRecord, recordOf, type RecordRef } from "../fields/RecordRef";
import { ADVANCE_OPTIONS } from "./choices";
import { idRow } from "./entityHead";
import { LineEffectsAfter } from "./LineEffectsAfter";

function speakerRow(project: ProjectDoc, line: Line, at: RecordRef): FieldRow {
  const characters = project.characters ?? [];
  if (characters.length === 0) return { control: "text", label: "話者", at, key: "speaker", step: "話者", rule: "removeEmpty" };
  const options: SelectOption[] = [{ label: "（なし）", value: undefined }, ...characters.map((character) => ({ label: character.name, value: character.name }))];
  if (line.speaker && !characters.some((character) => character.name === line.speaker)) options.push({ label: `${line.speaker}（未登録）`, value: line.speaker });
  return { control: "select", label: "話者", at, key: "speaker", step: "話者", options };
}

function lineRows(store: StudioStore, dialogue: DialogueDoc, line: Line, index: number): FieldRow[] {
  const { project } = store;
  // Lines move up and down; a field finds its line again by position at each change.
  const at = foundRecord(() => store.scene?.dialogues.find((candidate) => candidate.id === dialogue.id)?.lines[index]);
  const audio: SelectOption[] = [{ label: "（なし）", value: undefined }, ...(project.audio ?? []).map((sound) => ({ label: sound.id, value: sound.id }))];
  const count = dialogue.lines.length;
  return [
    {
      control: "custom",
      render: () => (
        <div class="sub-head line-head" data-line={index}>
          <span>{index + 1}行目</span>
          <button type="button" class="icon" title="上へ" disabled={index === 0} onClick={() => EditOps.moveDialogueLine(store, dialogue.id, index, -1)}>
            ↑
          </button>
          <button type="button" class="icon" title="下へ" disabled={index === count - 1} onClick={() => EditOps.moveDialogueLine(store, dialogue.id, index, 1)}>
            ↓
          </button>
          <button type="button" class="icon remove" title="この行を削除" onClick={() => EditOps.removeDialogueLine(store, dialogue.id, index)}>
            ×
          </button>
        </div>
      ),
    },
    speakerRow(project, line, at),
    { control: "text", label: "本文", at, key: "text", step: "本文", rows: 2 },
    { control: "select", label: "効果音", at, key: "se", step: "行の効果音", options: audio },
    { control: "select", label: "セリフの後の効果音", at, key: "seAfter", step: "行の後の効果音", options: audio, hint: "行が終わったときに鳴ります。" },
    { control: "number", label: "後のウェイト(ms)", at, key: "waitAfterMs", step: "行後の待ち", stepSize: 100, rule: "removeZero", hint: "次の行の前の間です。吹き出しは出たままです。" },
    {
      control: "custom",
      render: () => (
        <PresetEntries at={at} listKey="set" title="この行で変える（表情など）" steps={{ add: "表情の行を追加", target: "変える対象", stage: "段階", onOff: "オンオフ", remove: "行削除" }} />
      ),
    },
    { control: "custom", render: () => <LineEffectsAfter line={at} /> },
  ];
}

export function dialogueForm(store: StudioStore, dialogue: DialogueDoc): FieldRow[] {
  const at = recordOf(dialogue);
  return rows([
    { control: "section", label: "会話" },
    idRow("dialogue", dialogue.id),
    { control: "text", label: "表示名", at, key: "label", step: "会話名" },
    { control: "select", label: "送り方", at, key: "advance", step: "送り方", options: ADVANCE_OPTIONS },
    dialogue.advance === "auto" && { control: "number", label: "1行の時間(ms)", at, key: "autoMs", step: "自動送り時間", stepSize: 100, shown: 2300, rule: "removeZero" },
    { control: "check", label: "会話中は操作をロック", at, key: "lock", step: "会話中ロック", rule: "falseOrRemove", shown: true },
    { control: "section", label: "セリフ", action: { label: "＋", title: "セリフ行を追加", run: () => EditOps.addDialogueLine(store, dialogue.id) } },
    dialogue.lines.length === 0 && { control: "hint", text: "「＋」でセリフ行を足してください。上から順に流れます。" },
    ...dialogue.lines.flatMap((line, index) => lineRows(store, dialogue, line, index)),
    {
      control: "custom",
      render: () => (
        <button type="button" class="danger wide" onClick={() => EditOps.removeDialogue(store, dialogue.id)}>
          この会話を削除
        </button>
      ),
    },
  ]);
}
