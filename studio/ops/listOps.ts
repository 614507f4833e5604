import type { StudioStore } from "../store/StudioStore";
import { insertCopyAfter } from "./freshId";
import { gapTarget, inRange, moveItem } from "./listMoves";
import { step } from "./step";

/** The lists the tree reorders and copies by kind. */
export type ListKind =
  | "gauge"
  | "state"
  | "flag"
  | "param"
  | "setting"
  | "difficulty"
  | "audio"
  | "command"
  | "action"
  | "reaction"
  | "dialogue";

const KIND_WORDS: Record<ListKind, string> = {
  gauge: "ゲージ",
  state: "ステート",
  flag: "フラグ",
  param: "パラメータ",
  setting: "設定値",
  difficulty: "難易度",
  audio: "音源",
  command: "コマンド",
  action: "アクション",
  reaction: "リアクション",
  dialogue: "会話",
};

type Entity = { id: string; label?: string; title?: string };

function listOf(store: StudioStore, kind: ListKind): Entity[] | undefined {
  const { project, scene } = store;
  switch (kind) {
    case "gauge":
      return project.gauges;
    case "state":
      return project.states;
    case "flag":
      return project.flags;
    case "param":
      return project.params;
    case "setting":
      return project.settings;
    case "difficulty":
      return project.difficulties;
    case "audio":
      return project.audio;
    case "command":
      return scene?.commands;
    case "action":
      return scene?.actions;
    case "reaction":
      return scene?.reactions;
    case "dialogue":
      return scene?.dialogues;
  }
}

export function moveInList(store: StudioStore, kind: ListKind, from: number, to: number): void {
  step(store, `${KIND_WORDS[kind]}の並び替え`, () => {
    const list = listOf(store, kind);
    const target = gapTarget(list?.length ?? 0, from, to);
    if (!list || target === undefined) return undefined;
    return () => {
      moveItem(list, from, target);
      store.setSelection({ kind, id: list[target].id });
    };
  });
}

/** Copies the item (given by index or id) right after itself; returns the copy's id. */
export function duplicateInList(store: StudioStore, kind: ListKind, item: number | string): string | undefined {
  return step(store, `${KIND_WORDS[kind]}を複製`, () => {
    const list = listOf(store, kind);
    const index = typeof item === "number" ? item : (list ?? []).findIndex((entity) => entity.id === item);
    if (!inRange(list, index)) return undefined;
    return () => {
      const copy = insertCopyAfter(list, index);
      store.setSelection({ kind, id: copy.id });
      return copy.id;
    };
  });
}
