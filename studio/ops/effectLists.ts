import type { Effect } from "../../engine/content/types";
import type { StudioStore } from "../store/StudioStore";
import { actionById } from "./actionById";

/** Who owns an effect list that the effect editors change. */
export type EffectOwner =
  | { kind: "scene" }
  | { kind: "stage"; stateId: string; stage: number }
  | { kind: "action"; actionId: string };

/** Effects that hold an effect list of their own. */
const CONTAINER_TYPES: ReadonlySet<string> = new Set(["random", "delay", "afterDialogue"]);

/**
 * An effect list as it stands (`current`, absent when the owner has none yet) and how to get it for a
 * change (`take`, which creates the scene's or a stage's `onEnter` or an action's `onRefused`), so that
 * finding a list changes nothing until the step runs.
 */
export interface EffectListRef {
  current: Effect[] | undefined;
  take(): Effect[];
}

function ownerList(store: StudioStore, owner: EffectOwner, listName: string): EffectListRef | undefined {
  switch (owner.kind) {
    case "scene": {
      const scene = store.scene;
      return scene && { current: scene.onEnter, take: () => (scene.onEnter ??= []) };
    }
    case "stage": {
      const stage = store.project.states.find((state) => state.id === owner.stateId)?.stages?.[owner.stage];
      return stage && { current: stage.onEnter, take: () => (stage.onEnter ??= []) };
    }
    case "action": {
      const action = actionById(store, owner.actionId);
      if (!action) return undefined;
      if (listName === "effects") return { current: action.effects, take: () => action.effects };
      return { current: action.onRefused, take: () => (action.onRefused ??= []) };
    }
  }
}

/**
 * The list reached from the owner's list through `containers`, each index naming a "random", "delay" or
 * "afterDialogue" effect whose own `effects` come next. Nothing when any step of the way is missing.
 */
export function effectListAt(store: StudioStore, owner: EffectOwner, listName: string, containers: readonly number[]): EffectListRef | undefined {
  const start = ownerList(store, owner, listName);
  if (!start || containers.length === 0) return start;
  let list = start.current;
  for (const index of containers) {
    const effect = list?.[index];
    if (!effect || !CONTAINER_TYPES.has(effect.type) || !Array.isArray(effect.effects)) return undefined;
    list = effect.effects as Effect[];
  }
  const nested = list;
  return nested && { current: nested, take: () => nested };
}
