import type { SceneDoc } from "../../engine/content/types";
import type { StudioStore } from "../store/StudioStore";
import { actionById } from "./actionById";
import { freshId, idsIn } from "./freshId";
import { step } from "./step";

/** A new empty action in the scene for a part (hotspot or button) that is to run it; its id follows the part's. */
export function addActionFor(scene: SceneDoc, partId: string, label: string): string {
  const id = freshId(`act_${partId}`, idsIn(scene.actions));
  scene.actions.push({ id, label, effects: [] });
  return id;
}

export function addAction(store: StudioStore): string | undefined {
  return step(store, "アクションを追加", () => {
    const scene = store.scene;
    if (!scene) return undefined;
    return () => {
      const id = freshId("act", idsIn(scene.actions));
      scene.actions.push({ id, label: "新しいアクション", effects: [] });
      store.setSelection({ kind: "action", id });
      return id;
    };
  });
}

/** Removes the action only: bindings and buttons that run it stay and are reported by validation. */
export function removeAction(store: StudioStore, id: string): void {
  step(store, "アクションを削除", () => {
    const actions = store.scene?.actions;
    const index = actions?.findIndex((action) => action.id === id) ?? -1;
    if (!actions || index < 0) return undefined;
    return () => {
      actions.splice(index, 1);
    };
  });
}

export function toggleRequires(store: StudioStore, actionId: string): void {
  step(store, "前提条件の有無を変更", () => {
    const action = actionById(store, actionId);
    if (!action) return undefined;
    return () => {
      if (action.requires) delete action.requires;
      else action.requires = { op: "always" };
    };
  });
}

export function toggleOnRefused(store: StudioStore, actionId: string): void {
  step(store, "拒否時の効果の有無を変更", () => {
    const action = actionById(store, actionId);
    if (!action) return undefined;
    return () => {
      if (action.onRefused) delete action.onRefused;
      else action.onRefused = [];
    };
  });
}

export function toggleFirstTime(store: StudioStore, actionId: string): void {
  step(store, "初回イベントの有無を変更", () => {
    const action = actionById(store, actionId);
    if (!action) return undefined;
    return () => {
      if (action.firstTime) delete action.firstTime;
      else action.firstTime = { flag: store.project.flags[0]?.id ?? "", reaction: store.scene?.reactions[0]?.id ?? "" };
    };
  });
}
