// The sample grown `times` over, for the studio's benchmarks at 1×, 10× and 100×: every scene copied
// under fresh ids (so the scene list is `times` as long), the worked scene's windows, actions, reactions
// and dialogues copied within it, and the project's gauges, states and flags copied, so that the
// documents and the tree's rows grow about `times` over. Written into a served folder, outside the sample.
import { readFile } from "node:fs/promises";
import { join } from "node:path";

type Json = Record<string, unknown> & { id: string };

/** The scene the benchmarks work in: the sample's richest. */
export const WORK_SCENE = "wheel";

function copies(list: unknown, times: number, key = "id"): Json[] {
  const items = (Array.isArray(list) ? list : []) as Json[];
  return Array.from({ length: times }, (_, copy) =>
    items.map((item) => (copy === 0 ? item : { ...structuredClone(item), [key]: `${item[key]}_x${copy}` })),
  ).flat();
}

/** File texts (path relative to the project folder → document) that replace the sample's own. */
export async function scaledProjectFiles(sample: string, times: number): Promise<Record<string, unknown>> {
  const project = JSON.parse(await readFile(join(sample, "project.json"), "utf8")) as Json & { scenes: string[] };
  if (times === 1) return {};
  const files: Record<string, unknown> = {};
  const paths: string[] = [];
  for (const path of project.scenes) {
    const scene = JSON.parse(await readFile(join(sample, path), "utf8")) as Json;
    for (let copy = 0; copy < times; copy++) {
      const id = copy === 0 ? scene.id : `${scene.id}_x${copy}`;
      const copied: Json = { ...structuredClone(scene), id };
      if (copy === 0 && scene.id === WORK_SCENE) {
        for (const list of ["windows", "actions", "reactions", "dialogues"]) copied[list] = copies(scene[list], times);
      }
      const scenePath = `scenes/${id}.json`;
      paths.push(scenePath);
      files[scenePath] = copied;
    }
  }
  files["project.json"] = {
    ...project,
    scenes: paths,
    gauges: copies(project.gauges, times),
    states: copies(project.states, times),
    flags: copies(project.flags, times),
  };
  return files;
}
