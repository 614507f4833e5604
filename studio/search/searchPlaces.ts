import type { ProjectDoc, SceneDoc } from "../../engine/content/types";
import { partSelection, type Selection } from "../store/Selection";

type Holder = Record<string, unknown>;

/** A record the studio can select, with what the search shows for it and the keys its own children sit under. */
export interface SearchPlace {
  /** -1 for the project's own records. */
  sceneIndex: number;
  selection: Selection;
  /** The place in the author's words: "シーン「ろくろ」／アクション「土殺し」". */
  label: string;
  record: Holder;
  /** Lists under the record that are places of their own and so are searched there. */
  owned: ReadonlySet<string>;
}

const NONE: ReadonlySet<string> = new Set();

function records(list: unknown): Holder[] {
  return Array.isArray(list) ? list.filter((item): item is Holder => typeof item === "object" && item !== null && !Array.isArray(item)) : [];
}

export function nameOf(record: Holder): string {
  const name = [record.label, record.title, record.name, record.id].find((value) => typeof value === "string" && value !== "");
  return typeof name === "string" ? name : "";
}

const PROJECT_LISTS: { key: string; kind: "gauge" | "state" | "flag" | "param" | "setting" | "difficulty" | "audio"; word: string }[] = [
  { key: "gauges", kind: "gauge", word: "ゲージ" },
  { key: "states", kind: "state", word: "ステート" },
  { key: "flags", kind: "flag", word: "フラグ" },
  { key: "params", kind: "param", word: "パラメータ" },
  { key: "settings", kind: "setting", word: "設定" },
  { key: "difficulties", kind: "difficulty", word: "難易度" },
  { key: "audio", kind: "audio", word: "音源" },
];

const BOX_PARTS: { key: string; kind: "group" | "layer" | "button" | "hotspot"; word: string }[] = [
  { key: "groups", kind: "group", word: "グループ" },
  { key: "layers", kind: "layer", word: "レイヤー" },
  { key: "buttons", kind: "button", word: "ボタン" },
  { key: "hotspots", kind: "hotspot", word: "当たり判定" },
];

const SCENE_LISTS: { key: string; kind: "command" | "action" | "reaction" | "dialogue"; word: string }[] = [
  { key: "commands", kind: "command", word: "コマンド" },
  { key: "actions", kind: "action", word: "アクション" },
  { key: "reactions", kind: "reaction", word: "リアクション" },
  { key: "dialogues", kind: "dialogue", word: "会話" },
];

const named = (word: string, record: Holder) => `${word}「${nameOf(record)}」`;

function windowPlaces(window: Holder, sceneIndex: number, within: string, places: SearchPlace[]): void {
  const windowId = typeof window.id === "string" ? window.id : "";
  const windowLabel = `${within}${named("ウィンドウ", window)}`;
  places.push({ sceneIndex, selection: { kind: "window", windowId }, label: windowLabel, record: window,
    owned: new Set(["views", "sliders", ...BOX_PARTS.map((part) => part.key)]) });
  const boxes: { box: Holder; viewIndex?: number; label: string }[] = [{ box: window, label: windowLabel }];
  records(window.views).forEach((view, viewIndex) => {
    const label = `${windowLabel}／${named("ビュー", view)}`;
    places.push({ sceneIndex, selection: { kind: "view", windowId, index: viewIndex }, label, record: view,
      owned: new Set(BOX_PARTS.map((part) => part.key)) });
    boxes.push({ box: view, viewIndex, label });
  });
  for (const { box, viewIndex, label } of boxes) {
    for (const part of BOX_PARTS) {
      records(box[part.key]).forEach((record, index) => {
        places.push({ sceneIndex, selection: partSelection(part.kind, windowId, index, viewIndex),
          label: `${label}／${named(part.word, record)}`, record, owned: NONE });
      });
    }
  }
  records(window.sliders).forEach((slider, index) => {
    places.push({ sceneIndex, selection: { kind: "slider", windowId, index }, label: `${windowLabel}／${named("スライダー", slider)}`,
      record: slider, owned: NONE });
  });
}

/** Every selectable record of the project and its scenes, in the tree's order. */
export function searchPlaces(project: ProjectDoc, scenes: readonly SceneDoc[]): SearchPlace[] {
  const places: SearchPlace[] = [];
  const projectRecord = project as unknown as Holder;
  places.push({ sceneIndex: -1, selection: { kind: "project" }, label: "プロジェクト", record: projectRecord,
    owned: new Set([...PROJECT_LISTS.map((list) => list.key), "ui"]) });
  for (const list of PROJECT_LISTS) {
    for (const record of records(projectRecord[list.key])) {
      places.push({ sceneIndex: -1, selection: { kind: list.kind, id: String(record.id ?? "") }, label: named(list.word, record), record, owned: NONE });
    }
  }
  const ui = projectRecord.ui;
  if (typeof ui === "object" && ui !== null && !Array.isArray(ui)) {
    const uiRecord = ui as Holder;
    places.push({ sceneIndex: -1, selection: { kind: "ui" }, label: "共通UI", record: uiRecord, owned: new Set(["windows", "dialogs"]) });
    for (const window of records(uiRecord.windows)) windowPlaces(window, -1, "共通UI／", places);
    for (const dialog of records(uiRecord.dialogs)) {
      places.push({ sceneIndex: -1, selection: { kind: "dialog", id: String(dialog.id ?? "") }, label: named("ダイアログ", dialog), record: dialog, owned: NONE });
    }
  }
  scenes.forEach((scene, sceneIndex) => {
    const sceneRecord = scene as unknown as Holder;
    const sceneLabel = named("シーン", sceneRecord);
    places.push({ sceneIndex, selection: { kind: "scene", index: sceneIndex }, label: sceneLabel, record: sceneRecord,
      owned: new Set(["windows", ...SCENE_LISTS.map((list) => list.key)]) });
    for (const window of records(sceneRecord.windows)) windowPlaces(window, sceneIndex, `${sceneLabel}／`, places);
    for (const list of SCENE_LISTS) {
      for (const record of records(sceneRecord[list.key])) {
        places.push({ sceneIndex, selection: { kind: list.kind, id: String(record.id ?? "") }, label: `${sceneLabel}／${named(list.word, record)}`,
          record, owned: NONE });
      }
    }
  });
  return places;
}
