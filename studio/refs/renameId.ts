import type { ProjectDoc } from "../../engine/content/types";
import type { Selection } from "../store/Selection";
import type { StudioStore } from "../store/StudioStore";
import { idError } from "../ops/idRule";
import { step } from "../ops/step";
import { idsOf, scenesSearched } from "./references";
import { walkReferences } from "./referenceWalk";
import type { RefKind } from "./RefKind";

type Entity = { id: string };

/** The entity that carries the id: in the project's lists, or in the scenes searched for the kind. */
function entityOf(store: StudioStore, kind: RefKind, id: string): Entity | undefined {
  const { project } = store;
  const scenes = scenesSearched(store, kind);
  const find = (list: readonly Entity[] | undefined) => list?.find((entity) => entity.id === id);
  switch (kind) {
    case "gauge":
      return find(project.gauges);
    case "state":
      return find(project.states);
    case "flag":
      return find(project.flags);
    case "param":
      return find(project.params);
    case "setting":
      return find(project.settings);
    case "difficulty":
      return find(project.difficulties);
    case "audio":
      return find(project.audio);
    case "dialog":
      return find(project.ui?.dialogs);
    case "scene":
      return find(store.scenes);
    case "window":
      return find(scenes.flatMap((scene) => scene.windows));
    case "action":
      return find(scenes.flatMap((scene) => scene.actions));
    case "reaction":
      return find(scenes.flatMap((scene) => scene.reactions));
    case "dialogue":
      return find(scenes.flatMap((scene) => scene.dialogues));
  }
}

/** A difficulty's factors are keyed by gauge id. */
function renameGaugeScales(project: ProjectDoc, from: string, to: string): void {
  for (const difficulty of project.difficulties) {
    for (const scale of [difficulty.gainScale, difficulty.decayScale]) {
      if (!scale || !Object.hasOwn(scale, from)) continue;
      scale[to] = scale[from];
      delete scale[from];
    }
  }
}

function renamedSelection(selection: Selection | null, kind: RefKind, from: string, to: string): Selection | null {
  if (!selection) return selection;
  if (kind === "window" && "windowId" in selection && selection.windowId === from) return { ...selection, windowId: to };
  if (selection.kind === kind && "id" in selection && selection.id === from) return { ...selection, id: to };
  return selection;
}

/**
 * Gives the entity a new id and rewrites every reference to it, as one step. Returns the reason when the
 * text cannot be the id, else nothing.
 */
export function renameId(store: StudioStore, kind: RefKind, oldId: string, text: string): string | undefined {
  if (!store.loaded) return undefined;
  const error = idError(text, idsOf(store, kind).filter((id) => id !== oldId));
  if (error) return error;
  const newId = text.trim();
  step(store, `IDを変える（${oldId} → ${newId}）`, () => {
    const entity = newId === oldId ? undefined : entityOf(store, kind, oldId);
    if (!entity) return undefined;
    return () => {
      entity.id = newId;
      if (kind === "gauge") renameGaugeScales(store.project, oldId, newId);
      walkReferences(store.project, scenesSearched(store, kind), (reference) => {
        if (reference.kind === kind && reference.value === oldId) reference.set(newId);
      });
      store.setSelection(renamedSelection(store.selection, kind, oldId, newId));
    };
  });
  return undefined;
}
