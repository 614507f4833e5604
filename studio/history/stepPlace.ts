import type { SceneDoc } from "../../engine/content/types";
import type { SearchPlace } from "../search/searchPlaces";
import type { Reveal } from "../store/HistoryEntry";

const placeKey = (sceneIndex: number, selection: unknown) => `${sceneIndex} ${JSON.stringify(selection)}`;

/**
 * Names where a step was made, by display names: the thing selected when it was made ("ゲージ「水分」",
 * "シーン「ろくろ」／アクション「触る」"), else the scene shown, else the project. A thing since removed is
 * named by the scene only, so a row never names the wrong thing.
 */
export function stepPlaces(places: readonly SearchPlace[], scenes: readonly SceneDoc[]): (reveal: Reveal) => string {
  const labels = new Map<string, string>();
  for (const place of places) labels.set(placeKey(place.sceneIndex, place.selection), place.label);
  return ({ sceneId, selection }) => {
    const sceneIndex = scenes.findIndex((scene) => scene.id === sceneId);
    const scene = scenes[sceneIndex];
    const sceneName = scene ? `シーン「${scene.title || scene.id}」` : "";
    if (selection) {
      const own = labels.get(placeKey(sceneIndex, selection)) ?? labels.get(placeKey(-1, selection));
      if (own) return own;
    }
    return sceneName || "プロジェクト";
  };
}
