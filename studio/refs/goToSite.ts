import type { Selection } from "../store/Selection";
import { partSelection } from "../store/Selection";
import type { StudioStore } from "../store/StudioStore";
import type { ReferenceSite } from "../../engine/content/references/ReferenceSite";

function selectionFor(site: ReferenceSite, sceneIndex: number): Selection {
  const windowId = site.windowId ?? "";
  const index = site.index ?? 0;
  switch (site.at) {
    case "project":
    case "ui":
      return { kind: site.at };
    case "scene":
      return { kind: "scene", index: sceneIndex };
    case "window":
      return { kind: "window", windowId };
    case "layer":
    case "group":
    case "hotspot":
    case "button":
      return partSelection(site.at, windowId, index, site.viewIndex);
    case "slider":
      return { kind: "slider", windowId, index };
    case "gauge":
    case "state":
    case "dialog":
    case "command":
    case "action":
    case "reaction":
    case "difficulty":
    case "param":
    case "dialogue":
      return { kind: site.at, id: site.id ?? "" };
  }
}

/** Shows the place of a reference or an issue: its scene becomes active when it names another one, then it is selected. */
export function goToSite(store: StudioStore, site: ReferenceSite): void {
  if (!store.loaded) return;
  const named = site.sceneId ? store.scenes.findIndex((scene) => scene.id === site.sceneId) : -1;
  if (named >= 0 && named !== store.activeSceneIndex) store.selectScene(named);
  store.setSelection(selectionFor(site, named >= 0 ? named : store.activeSceneIndex));
}
