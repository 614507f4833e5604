// Option lists that many forms share: the entities of a kind, labelled for the author.

import type { ProjectDoc, SceneDoc } from "../../../engine/content/types";
import type { Selection } from "../../store/Selection";
import type { StudioStore } from "../../store/StudioStore";
import type { SelectOption } from "../fields/FieldRow";
import type { FieldValue } from "../fields/writeRule";

export function entityOptions(list: readonly { id: string; label?: string; title?: string }[] | undefined): SelectOption[] {
  return (list ?? []).map((entry) => ({ value: entry.id, label: entry.label || entry.title || entry.id }));
}

/** A stage state's stages as "n: label", the way conditions show them; null for a state without stages. */
export function stageOptions(project: ProjectDoc, stateId: unknown): SelectOption[] | null {
  const stages = project.states.find((state) => state.id === stateId)?.stages;
  if (!Array.isArray(stages) || stages.length === 0) return null;
  return stages.map((stage, index) => ({ label: `${index}: ${stage.label ?? ""}`, value: index }));
}

export function gaugeOptions(project: ProjectDoc): SelectOption[] {
  return entityOptions(project.gauges);
}

export function sceneOptions(scenes: readonly SceneDoc[]): SelectOption[] {
  return scenes.map((scene) => ({ value: scene.id, label: scene.title || scene.id }));
}

/** How a confirmation is asked: the built-in panel, or one of the common popups (a window without a title by its id). */
export function confirmPopupOptions(builtInLabel: string, popups: readonly { id: string; title?: string }[]): SelectOption[] {
  return [{ label: builtInLabel, value: undefined }, ...popups.map((window) => ({ label: `ポップアップ: ${window.title || window.id}`, value: window.id }))];
}

/** The arrow button's target: the entity of `kind` with the chosen id. */
export function jumpToEntity(kind: "gauge" | "state" | "flag" | "param" | "setting" | "difficulty" | "reaction" | "dialogue" | "action" | "audio") {
  return (value: FieldValue | undefined): Selection | undefined => (typeof value === "string" && value !== "" ? { kind, id: value } : undefined);
}

/** A scene opens by becoming the active scene. */
export function jumpToScene(store: StudioStore) {
  return (value: FieldValue | undefined): Selection | undefined => {
    const index = store.scenes.findIndex((scene) => scene.id === value);
    return index >= 0 ? { kind: "scene", index } : undefined;
  };
}

export const HAND_OPTIONS: SelectOption[] = [
  { value: "none", label: "離している" },
  { value: "resting", label: "置いている" },
  { value: "active", label: "動かしている" },
];

export const ADVANCE_OPTIONS: SelectOption[] = [
  { value: undefined, label: "クリックで次へ", matches: "click" },
  { value: "auto", label: "自動で送る" },
];
