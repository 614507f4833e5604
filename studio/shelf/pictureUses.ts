import type { ProjectDoc, SceneDoc, WindowDoc } from "../../engine/content/types";

/** Every string anywhere below the value that names one of the pictures, once per place it is found. */
function collect(value: unknown, pictures: ReadonlySet<string>, found: Set<string>): void {
  if (typeof value === "string") {
    if (pictures.has(value)) found.add(value);
  } else if (Array.isArray(value)) {
    for (const item of value) collect(item, pictures, found);
  } else if (value !== null && typeof value === "object") {
    for (const item of Object.values(value)) collect(item, pictures, found);
  }
}

function windowName(window: WindowDoc): string {
  return window.title || window.id;
}

/**
 * Where each picture is drawn from: the places (a scene's window, a common window, the project's own
 * settings) whose documents name its id, by the place's name. A picture of a group has a "/" in its id
 * ("wheel/bg"), which no other id can hold, so any string equal to it is a use; one directly in assets/
 * may share its name with an id of another kind and then counts as used there too.
 */
export function pictureUses(project: ProjectDoc, scenes: readonly SceneDoc[], pictureIds: Iterable<string>): Map<string, string[]> {
  const pictures = new Set(pictureIds);
  const uses = new Map<string, string[]>();
  const place = (label: string, value: unknown) => {
    const found = new Set<string>();
    collect(value, pictures, found);
    for (const id of found) uses.set(id, [...(uses.get(id) ?? []), label]);
  };
  const { ui, ...projectRest } = project;
  const { windows: commonWindows = [], ...uiRest } = ui ?? {};
  place("プロジェクト", [projectRest, uiRest]);
  for (const window of commonWindows) place(`共通 / ${windowName(window)}`, window);
  for (const scene of scenes) {
    const { windows, ...sceneRest } = scene;
    place(scene.title || scene.id, sceneRest);
    for (const window of windows) place(`${scene.title || scene.id} / ${windowName(window)}`, window);
  }
  return uses;
}
