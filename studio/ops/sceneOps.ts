import { scenePath } from "../../engine/content/scenePath";
import type { ProjectDoc, SceneDoc } from "../../engine/content/types";
import type { StudioStore } from "../store/StudioStore";
import { copyId, freshId, idsIn } from "./freshId";
import { directTarget, moveItem } from "./listMoves";
import { step } from "./step";

/**
 * "scenes/" + id + ".json", made fresh among the paths (those of unreadable scene files too): a renamed scene keeps the file of its old id, and
 * two scenes at one path would save over each other. Paths differing only in case are one file on Windows.
 */
function newScenePath(store: StudioStore, id: string): string {
  const paths = [...store.project.scenes, ...store.unreadableScenes.map((scene) => scene.path)];
  const taken = new Set(paths.map((path) => path.toLowerCase()));
  const free = (path: string) => !taken.has(path.toLowerCase());
  if (free(`scenes/${id}.json`)) return `scenes/${id}.json`;
  for (let suffix = 2; ; suffix++) if (free(`scenes/${id}_${suffix}.json`)) return `scenes/${id}_${suffix}.json`;
}

// Scene i is saved at path i. When the path list has fallen short of the scenes, the missing paths are
// written out first; otherwise adding or moving a scene would pair a path with the wrong scene.
function alignScenePaths(project: ProjectDoc, scenes: SceneDoc[]): void {
  scenes.forEach((scene, index) => {
    project.scenes[index] = scenePath(project, index, scene);
  });
}

function appendScene(store: StudioStore, scene: SceneDoc): void {
  alignScenePaths(store.project, store.scenes);
  store.scenes.push(scene);
  store.project.scenes.push(newScenePath(store, scene.id));
  const index = store.scenes.length - 1;
  store.setActiveScene(index);
  store.setSelection({ kind: "scene", index });
}

export function addScene(store: StudioStore, title = "新しいシーン"): string | undefined {
  return step(store, "シーンを追加", () => () => {
    const id = freshId("scene", idsIn(store.scenes));
    appendScene(store, { id, title, enabledGauges: [], assetScenes: [], windows: [], actions: [], reactions: [], dialogues: [] });
    return id;
  });
}

export function duplicateScene(store: StudioStore): string | undefined {
  return step(store, "シーンを複製", () => {
    const source = store.scene;
    if (!source) return undefined;
    return () => {
      const copy = structuredClone(source);
      copy.id = copyId(source.id, idsIn(store.scenes));
      copy.title = `${source.title}のコピー`;
      appendScene(store, copy);
      return copy.id;
    };
  });
}

export function removeScene(store: StudioStore, id: string): void {
  step(store, "シーンを削除", () => {
    const { project, scenes } = store;
    const index = scenes.findIndex((scene) => scene.id === id);
    if (index < 0 || scenes.length <= 1) return undefined;
    return () => {
      alignScenePaths(project, scenes);
      scenes.splice(index, 1);
      project.scenes.splice(index, 1);
      if (project.startScene === id) project.startScene = scenes[0]?.id ?? "";
      store.setActiveScene(Math.min(index, scenes.length - 1));
      store.setSelection(null);
    };
  });
}

export function moveScene(store: StudioStore, from: number, to: number): void {
  step(store, "シーンの並び替え", () => {
    const { project, scenes } = store;
    const target = directTarget(scenes.length, from, to);
    if (target === undefined) return undefined;
    return () => {
      const active = store.scene;
      alignScenePaths(project, scenes);
      moveItem(scenes, from, target);
      moveItem(project.scenes, from, target);
      if (active) store.setActiveScene(scenes.indexOf(active));
    };
  });
}

function toggleIn(list: string[], value: string): void {
  const index = list.indexOf(value);
  if (index >= 0) list.splice(index, 1);
  else list.push(value);
}

export function toggleAssetGroup(store: StudioStore, group: string): void {
  step(store, "読み込む素材グループを変更", () => {
    const scene = store.scene;
    return scene && (() => toggleIn(scene.assetScenes, group));
  });
}

/** Adds a gauge of the project, or takes the id out; an id that names no gauge is only ever taken out. */
export function toggleGaugeInScene(store: StudioStore, gaugeId: string): void {
  step(store, "シーンで使うゲージを変更", () => {
    const scene = store.scene;
    if (!scene) return undefined;
    if (!scene.enabledGauges.includes(gaugeId) && !store.project.gauges.some((gauge) => gauge.id === gaugeId)) return undefined;
    return () => toggleIn(scene.enabledGauges, gaugeId);
  });
}
