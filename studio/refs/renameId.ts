import { walkReferences } from "../../engine/content/references/referenceWalk";
import { isSceneLocal, type RefKind } from "../../engine/content/references/RefKind";
import type { ProjectDoc, SceneDoc } from "../../engine/content/types";
import { idsIn } from "../ops/freshId";
import { idError } from "../ops/idRule";
import { step } from "../ops/step";
import type { Selection } from "../store/Selection";
import type { StudioStore } from "../store/StudioStore";
import { idsOf, scenesSearched } from "./references";

type Entity = { id: string };

/** The entity that carries the id: in the project's lists, or in the scenes searched for the kind. */
function entityOf(store: StudioStore, kind: RefKind, id: string): Entity | undefined {
  const { project } = store;
  const scenes = scenesSearched(store, kind, id);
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
      return find(store.scene?.windows) ?? find(store.commonWindows);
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
 * The ids the new one must differ from. Window ids are kept apart across a scene's windows and the common
 * windows, and a common window's across every scene, since it is laid over all of them.
 */
function otherIds(store: StudioStore, kind: RefKind, oldId: string): string[] {
  if (kind !== "window") return idsOf(store, kind).filter((id) => id !== oldId);
  const scenes = store.isCommonWindow(oldId) ? store.scenes : store.scene ? [store.scene] : [];
  return [...store.commonWindows, ...scenes.flatMap((scene) => scene.windows)].map((window) => window.id).filter((id) => id !== oldId);
}

/**
 * Project-level places (gauge thresholds, the common UI) that name a scene's own entity mean the entity of
 * whichever scene runs. They follow a rename only while no other scene has an entity of that id, whose
 * references they would otherwise break.
 */
function projectSitesFollowRename(store: StudioStore, kind: RefKind, oldId: string): boolean {
  if (!isSceneLocal(kind) || store.isCommonWindow(oldId)) return true;
  const active = store.scene;
  return !store.scenes.some((scene) => scene !== active && idsInScene(scene, kind).includes(oldId));
}

function idsInScene(scene: SceneDoc, kind: RefKind): string[] {
  switch (kind) {
    case "window":
      return idsIn(scene.windows);
    case "action":
      return idsIn(scene.actions);
    case "reaction":
      return idsIn(scene.reactions);
    default:
      return idsIn(scene.dialogues);
  }
}

/**
 * Gives the entity a new id and rewrites every reference to it, as one step. Returns the reason when the
 * text cannot be the id, else nothing.
 */
export function renameId(store: StudioStore, kind: RefKind, oldId: string, text: string): string | undefined {
  if (!store.loaded) return undefined;
  const error = idError(text, otherIds(store, kind, oldId));
  if (error) return error;
  const newId = text.trim();
  step(store, `IDを変える（${oldId} → ${newId}）`, () => {
    const entity = newId === oldId ? undefined : entityOf(store, kind, oldId);
    if (!entity) return undefined;
    // Taken before the id changes: whether the window is a common one decides where its references are.
    const scenes = scenesSearched(store, kind, oldId);
    return () => {
      entity.id = newId;
      if (kind === "gauge") renameGaugeScales(store.project, oldId, newId);
      const projectSitesFollow = projectSitesFollowRename(store, kind, oldId);
      walkReferences(store.project, scenes, (reference) => {
        if (reference.kind !== kind || reference.value !== oldId) return;
        if (reference.site.sceneId !== undefined || projectSitesFollow) reference.set(newId);
      });
      store.setSelection(renamedSelection(store.selection, kind, oldId, newId));
    };
  });
  return undefined;
}
