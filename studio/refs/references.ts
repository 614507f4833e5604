import type { SceneDoc } from "../../engine/content/types";
import type { StudioStore } from "../store/StudioStore";
import { idsIn } from "../ops/freshId";
import { walkReferences } from "../../engine/content/references/referenceWalk";
import { isSceneLocal, type RefKind } from "../../engine/content/references/RefKind";
import type { LabelledSite } from "../../engine/content/references/ReferenceSite";

/** The ids of the kind's list; scene-local kinds give the active scene's (windows without the common ones). */
export function idsOf(store: StudioStore, kind: RefKind): string[] {
  const { project, scene } = store;
  switch (kind) {
    case "gauge":
      return idsIn(project.gauges);
    case "state":
      return idsIn(project.states);
    case "flag":
      return idsIn(project.flags);
    case "param":
      return idsIn(project.params);
    case "setting":
      return idsIn(project.settings);
    case "difficulty":
      return idsIn(project.difficulties);
    case "audio":
      return idsIn(project.audio);
    case "dialog":
      return idsIn(project.ui?.dialogs);
    case "scene":
      return idsIn(store.scenes);
    case "window":
      return idsIn(scene?.windows);
    case "action":
      return idsIn(scene?.actions);
    case "reaction":
      return idsIn(scene?.reactions);
    case "dialogue":
      return idsIn(scene?.dialogues);
  }
}

/**
 * The scenes whose references to the id count: every scene for project-wide kinds and for a common window
 * (it is shown in every scene), else the active scene.
 */
export function scenesSearched(store: StudioStore, kind: RefKind, id: string): SceneDoc[] {
  if (!isSceneLocal(kind) || (kind === "window" && store.isCommonWindow(id))) return store.scenes;
  const scene = store.scene;
  return scene ? [scene] : [];
}

export function refCount(store: StudioStore, kind: RefKind, id: string): number {
  return refSites(store, kind, id).length;
}

/** The distinct places that hold the id, in walk order, each with its label. */
export function refSites(store: StudioStore, kind: RefKind, id: string): LabelledSite[] {
  if (!store.loaded) return [];
  const sites = new Map<string, LabelledSite>();
  walkReferences(store.project, scenesSearched(store, kind, id), (reference) => {
    if (reference.kind !== kind || reference.value !== id) return;
    const key = JSON.stringify(reference.site);
    if (!sites.has(key)) sites.set(key, { site: reference.site, label: reference.label });
  });
  return [...sites.values()];
}
