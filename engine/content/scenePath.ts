import type { ProjectDoc, SceneDoc } from "./types";

/** Where scene `index` is saved: its path in the project's list, else the file named after its id. */
export function scenePath(project: ProjectDoc, index: number, scene: SceneDoc): string {
  return project.scenes[index] || `scenes/${scene.id}.json`;
}
