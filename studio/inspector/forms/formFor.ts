import type { FontRecord } from "../../../engine/content/types";
import type { EditScope } from "../../store/HistoryEntry";
import type { Selection } from "../../store/Selection";
import type { StudioStore } from "../../store/StudioStore";
import type { FieldRow } from "../fields/FieldRow";
import { actionForm } from "./actionForm";
import { dialogueForm } from "./dialogueForm";
import { projectForm } from "./projectForm";
import { reactionForm } from "./reactionForm";

export type FormFor =
  | { state: "form"; scope: EditScope; rows: FieldRow[] }
  /** The selection names something that no longer exists (deleted, renamed elsewhere, another scene). */
  | { state: "missing" }
  /** A kind whose form is not built yet. */
  | { state: "later"; word: string };

/** What the inspector needs besides the store: the project's fonts for the font list. */
export interface FormSources {
  fonts: readonly FontRecord[];
}

const KIND_WORDS: Record<Selection["kind"], string> = {
  project: "プロジェクト",
  ui: "共通UI",
  confirm: "確認ポップアップ",
  scene: "シーン",
  gauge: "ゲージ",
  state: "ステート",
  flag: "フラグ",
  param: "パラメータ",
  setting: "設定値",
  difficulty: "難易度",
  audio: "音源",
  dialog: "ダイアログ",
  command: "コマンド",
  action: "アクション",
  reaction: "リアクション",
  dialogue: "会話",
  window: "ウィンドウ",
  view: "画角",
  slider: "スライダー",
  layer: "レイヤー",
  group: "グループ",
  hotspot: "当たり判定",
  button: "ボタン",
};

export function formFor(store: StudioStore, selection: Selection, sources: FormSources): FormFor {
  const scene = store.scene;
  switch (selection.kind) {
    case "project":
      return { state: "form", scope: "project", rows: projectForm(store, sources.fonts) };
    case "action": {
      const action = scene?.actions.find((candidate) => candidate.id === selection.id);
      return action ? { state: "form", scope: "all", rows: actionForm(store, action) } : { state: "missing" };
    }
    case "reaction": {
      const reaction = scene?.reactions.find((candidate) => candidate.id === selection.id);
      return reaction ? { state: "form", scope: "all", rows: reactionForm(store, reaction) } : { state: "missing" };
    }
    case "dialogue": {
      const dialogue = scene?.dialogues.find((candidate) => candidate.id === selection.id);
      return dialogue ? { state: "form", scope: "all", rows: dialogueForm(store, dialogue) } : { state: "missing" };
    }
    case "ui":
    case "confirm":
    case "scene":
    case "gauge":
    case "state":
    case "flag":
    case "param":
    case "setting":
    case "difficulty":
    case "audio":
    case "dialog":
    case "command":
    case "window":
    case "view":
    case "slider":
    case "layer":
    case "group":
    case "hotspot":
    case "button":
      return { state: "later", word: KIND_WORDS[selection.kind] };
  }
}
