import type { DialogueDoc } from "../../engine/content/types";
import type { StudioStore } from "../store/StudioStore";
import { freshId, idsIn } from "./freshId";
import { inRange, moveItem, stepTarget } from "./listMoves";
import { step } from "./step";

function dialogueById(store: StudioStore, id: string): DialogueDoc | undefined {
  return store.scene?.dialogues.find((dialogue) => dialogue.id === id);
}

export function addDialogue(store: StudioStore): string | undefined {
  return step(store, "会話を追加", () => {
    const scene = store.scene;
    if (!scene) return undefined;
    return () => {
      const id = freshId("talk", idsIn(scene.dialogues));
      scene.dialogues.push({ id, label: "新しい会話", lines: [{ speaker: "", text: "" }] });
      store.setSelection({ kind: "dialogue", id });
      return id;
    };
  });
}

export function removeDialogue(store: StudioStore, id: string): void {
  step(store, "会話を削除", () => {
    const dialogues = store.scene?.dialogues;
    const index = dialogues?.findIndex((dialogue) => dialogue.id === id) ?? -1;
    if (!dialogues || index < 0) return undefined;
    return () => {
      dialogues.splice(index, 1);
    };
  });
}

export function addDialogueLine(store: StudioStore, dialogueId: string): void {
  step(store, "セリフ行を追加", () => {
    const dialogue = dialogueById(store, dialogueId);
    if (!dialogue) return undefined;
    return () => {
      dialogue.lines.push({ speaker: "", text: "" });
    };
  });
}

export function removeDialogueLine(store: StudioStore, dialogueId: string, index: number): void {
  step(store, "セリフ行を削除", () => {
    const lines = dialogueById(store, dialogueId)?.lines;
    if (!inRange(lines, index)) return undefined;
    return () => {
      lines.splice(index, 1);
    };
  });
}

export function moveDialogueLine(store: StudioStore, dialogueId: string, index: number, delta: number): void {
  step(store, "セリフ行を並べ替え", () => {
    const lines = dialogueById(store, dialogueId)?.lines;
    const target = stepTarget(lines?.length ?? 0, index, delta);
    if (!lines || target === undefined) return undefined;
    return () => moveItem(lines, index, target);
  });
}
