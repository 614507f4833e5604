import type { StateDef } from "../../engine/content/types";
import type { StudioStore } from "../store/StudioStore";
import { freshId, idsIn } from "./freshId";
import { directTarget, inRange, moveItem } from "./listMoves";
import { step } from "./step";

function stateById(store: StudioStore, id: string): StateDef | undefined {
  return store.project.states.find((state) => state.id === id);
}

export function addState(store: StudioStore): string | undefined {
  return step(store, "ステートを追加", () => () => {
    const { project } = store;
    const id = freshId("state", idsIn(project.states));
    project.states.push({
      id,
      label: "新しいステート",
      type: "stage",
      initial: 0,
      reversible: true,
      stages: [{ label: "通常" }, { label: "段階1" }],
    });
    store.setSelection({ kind: "state", id });
    return id;
  });
}

/** Removes the state only: what refers to it stays and is reported by validation. */
export function removeState(store: StudioStore, id: string): void {
  step(store, "ステートを削除", () => {
    const { states } = store.project;
    const index = states.findIndex((state) => state.id === id);
    if (index < 0) return undefined;
    return () => {
      states.splice(index, 1);
      store.setSelection(null);
    };
  });
}

export function addStage(store: StudioStore, stateId: string): void {
  step(store, "段階を追加", () => {
    const state = stateById(store, stateId);
    if (!state) return undefined;
    return () => {
      const stages = (state.stages ??= []);
      stages.push({ label: `段階${stages.length}` });
    };
  });
}

export function moveStageTo(store: StudioStore, stateId: string, from: number, to: number): void {
  step(store, "段階の並べ替え", () => {
    const stages = stateById(store, stateId)?.stages;
    const target = directTarget(stages?.length ?? 0, from, to);
    if (!stages || target === undefined) return undefined;
    return () => moveItem(stages, from, target);
  });
}

export function removeStage(store: StudioStore, stateId: string, index: number): void {
  step(store, "段階を削除", () => {
    const stages = stateById(store, stateId)?.stages;
    if (!inRange(stages, index)) return undefined;
    return () => {
      stages.splice(index, 1);
    };
  });
}
