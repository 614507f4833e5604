import type { ProjectDoc, SceneDoc } from "../../engine/content/types";
import { searchPlaces } from "../search/searchPlaces";
import type { Reveal } from "../store/HistoryEntry";

const placeKey = (inScene: boolean, selection: unknown) => `${inScene ? "s" : "p"} ${JSON.stringify(selection)}`;

const sceneName = (scene: SceneDoc) => `シーン「${scene.title || scene.id}」`;

/**
 * Names where a step was made, by display names: the thing selected when it was made ("ゲージ「水分」",
 * "シーン「ろくろ」／アクション「触る」"), else the scene shown, else the project. A thing since removed is
 * named by the scene only, so a row never names the wrong thing. The places of a scene are walked the
 * first time a step made in it is named, so a pane drawing a few rows walks a few scenes, not all.
 */
export function stepPlaces(project: ProjectDoc, scenes: readonly SceneDoc[]): (reveal: Reveal) => string {
  const labelsByScene = new Map<string, Map<string, string>>();
  const labelsIn = (scene: SceneDoc | undefined) => {
    const id = scene?.id ?? "";
    let labels = labelsByScene.get(id);
    if (!labels) {
      labels = new Map();
      for (const place of searchPlaces(project, scene ? [scene] : [])) labels.set(placeKey(place.sceneIndex >= 0, place.selection), place.label);
      labelsByScene.set(id, labels);
    }
    return labels;
  };
  return ({ sceneId, selection }) => {
    const scene = scenes.find((each) => each.id === sceneId);
    if (selection?.kind === "scene") {
      const chosen = selection.index === undefined ? scene : scenes[selection.index];
      if (chosen) return sceneName(chosen);
    } else if (selection) {
      const labels = labelsIn(scene);
      const own = labels.get(placeKey(true, selection)) ?? labels.get(placeKey(false, selection));
      if (own) return own;
    }
    return scene ? sceneName(scene) : "プロジェクト";
  };
}
