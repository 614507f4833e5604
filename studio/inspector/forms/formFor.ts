import type { FontRecord, ManifestRecord } from "../../../engine/content/types";
import type { EditScope } from "../../store/HistoryEntry";
import type { Selection } from "../../store/Selection";
import type { StudioStore } from "../../store/StudioStore";
import type { FieldRow } from "../fields/FieldRow";
import { actionForm } from "./actionForm";
import { commandForm } from "./commandForm";
import { confirmForm } from "./confirmForm";
import { dialogForm } from "./dialogForm";
import { difficultyForm } from "./difficultyForm";
import { flagForm } from "./flagForm";
import { gaugeForm } from "./gaugeForm";
import { paramForm } from "./paramForm";
import { sceneForm } from "./sceneForm";
import { settingForm } from "./settingForm";
import { soundForm } from "./soundForm";
import { stateForm } from "./stateForm";
import { uiForm } from "./uiForm";
import { dialogueForm } from "./dialogueForm";
import { projectForm } from "./projectForm";
import { reactionForm } from "./reactionForm";

export type FormFor =
  | { state: "form"; scope: EditScope; rows: FieldRow[] }
  /** The selection names something that no longer exists (deleted, renamed elsewhere, another scene). */
  | { state: "missing" }
  /** A kind whose form is not built yet. */
  | { state: "later"; word: string };

/** What the inspector needs besides the store: the project's fonts and the picture index. */
export interface FormSources {
  fonts: readonly FontRecord[];
  manifest: readonly ManifestRecord[];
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

/** The form of a project-level entity, recorded with scope `project`. */
function projectEntity<T extends { id: string }>(list: readonly T[] | undefined, id: string, form: (entity: T) => FieldRow[]): FormFor {
  const entity = list?.find((candidate) => candidate.id === id);
  return entity ? { state: "form", scope: "project", rows: form(entity) } : { state: "missing" };
}

export function formFor(store: StudioStore, selection: Selection, sources: FormSources): FormFor {
  const { scene, project } = store;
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
    case "gauge":
      return projectEntity(project.gauges, selection.id, (gauge) => gaugeForm(store, gauge));
    case "state":
      return projectEntity(project.states, selection.id, (state) => stateForm(store, state));
    case "flag":
      return projectEntity(project.flags, selection.id, (flag) => flagForm(store, flag));
    case "param":
      return projectEntity(project.params, selection.id, (param) => paramForm(store, param));
    case "setting":
      return projectEntity(project.settings, selection.id, (setting) => settingForm(store, setting));
    case "difficulty":
      return projectEntity(project.difficulties, selection.id, (difficulty) => difficultyForm(store, difficulty));
    case "audio":
      return projectEntity(project.audio, selection.id, (sound) => soundForm(store, sound));
    case "ui":
      return { state: "form", scope: "all", rows: uiForm(store) };
    case "confirm":
      return { state: "form", scope: "all", rows: confirmForm(store) };
    case "dialog": {
      const dialog = project.ui?.dialogs.find((candidate) => candidate.id === selection.id);
      return dialog ? { state: "form", scope: "all", rows: dialogForm(store, dialog) } : { state: "missing" };
    }
    case "command": {
      const command = scene?.commands?.find((candidate) => candidate.id === selection.id);
      return command ? { state: "form", scope: "all", rows: commandForm(store, command) } : { state: "missing" };
    }
    case "scene": {
      const shown = selection.index !== undefined ? store.scenes[selection.index] : scene;
      // The form edits the active scene; a selection of another scene is followed by activating it.
      return shown && shown === scene ? { state: "form", scope: "all", rows: sceneForm(store, shown, sources.manifest) } : { state: "missing" };
    }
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
