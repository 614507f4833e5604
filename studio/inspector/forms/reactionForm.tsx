import type { ReactionDoc } from "../../../engine/content/types";
import { EditOps } from "../../ops/EditOps";
import type { StudioStore } from "../../store/StudioStore";
import { rows, type FieldRow } from "../fields/FieldRow";
import { childRecord, recordOf } from "../fields/RecordRef";
import { entityRow, idRow, usedByRow } from "./entityHead";
import { ReactionSound } from "./ReactionSound";

/** "2, x, 5" → [2, 5]. */
export function faceNumbers(text: string): number[] {
  return text
    .split(",")
    .map((piece) => piece.trim())
    .filter((piece) => piece !== "")
    .map(Number)
    .filter(Number.isFinite);
}

/** One line per entry; blank lines are dropped. */
export function serifuLines(text: string): string[] {
  return text.split("\n").filter((line) => line.trim() !== "");
}

function partHead(store: StudioStore, reaction: ReactionDoc, label: string, part: "face" | "serifu" | "se"): FieldRow {
  const present = reaction[part] !== undefined;
  return {
    control: "section",
    label,
    action: { label: present ? "外す" : "＋", title: present ? `${label}を外す` : `${label}を付ける`, run: () => EditOps.toggleReactionPart(store, reaction.id, part) },
  };
}

export function reactionForm(store: StudioStore, reaction: ReactionDoc): FieldRow[] {
  const at = recordOf(reaction);
  const face = childRecord(at, "face");
  const serifu = childRecord(at, "serifu");
  const lines = reaction.serifu?.pick ?? [];
  return rows([
    { control: "section", label: "リアクション" },
    idRow("reaction", reaction.id),
    { control: "text", label: "表示名", at, key: "label", step: "リアクション名" },
    partHead(store, reaction, "表情", "face"),
    !reaction.face && { control: "hint", text: "表情を変えません。" },
    reaction.face && {
      control: "text",
      label: "番号（カンマ区切り）",
      at: face,
      key: "pick",
      step: "表情番号",
      display: (value) => (Array.isArray(value) ? value.join(", ") : ""),
      write: (record, text) => (record.pick = faceNumbers(String(text))),
      hint: "いくつか書くと毎回どれかを選びます。保持時間がたつと元の表情に戻ります。",
    },
    reaction.face && { control: "number", label: "保持(ms)", at: face, key: "holdMs", step: "表情の保持時間", stepSize: 100 },
    partHead(store, reaction, "セリフ", "serifu"),
    !reaction.serifu && { control: "hint", text: "セリフを出しません。" },
    reaction.serifu && {
      control: "text",
      label: "",
      at: serifu,
      key: "pick",
      step: "セリフ",
      rows: Math.max(3, lines.length + 1),
      display: (value) => (Array.isArray(value) ? value.join("\n") : ""),
      write: (record, text) => (record.pick = serifuLines(String(text))),
      hint: "1行に1つ。毎回どれかを選んで出します。",
    },
    reaction.serifu && { control: "number", label: "表示(ms)", at: serifu, key: "ms", step: "セリフ表示時間", stepSize: 100 },
    partHead(store, reaction, "効果音", "se"),
    !reaction.se && { control: "hint", text: "音を鳴らしません。" },
    reaction.se && { control: "custom", render: () => <ReactionSound reaction={reaction} /> },
    { control: "section", label: "操作ロック" },
    { control: "number", label: "ロック(ms)", at, key: "lockMs", step: "操作ロック", stepSize: 100, rule: "removeZero", hint: "この間は入力を受け付けません。" },
    usedByRow("reaction", reaction.id),
    entityRow({
      word: "リアクション",
      refCount: EditOps.refCount(store, "reaction", reaction.id),
      duplicate: () => EditOps.duplicateInList(store, "reaction", reaction.id),
      remove: () => EditOps.removeReaction(store, reaction.id),
    }),
  ]);
}
