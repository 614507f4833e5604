import { readFile } from "node:fs/promises";
import { join } from "node:path";
import { loadProject } from "../../content/loadProject";
import type { LoadedProject } from "../../content/types";

/** A project read straight from its folder, as the pages would load it through the host. */
export function loadProjectFolder(folder: string): Promise<LoadedProject> {
  return loadProject(
    (path) => join(folder, path),
    "project.json",
    async (file) => {
      const text = await readFile(file, "utf8").catch(() => {
        throw new Error(`${file} を読めませんでした`);
      });
      try {
        return JSON.parse(text);
      } catch (error) {
        throw new Error(`${file} の JSON を読めませんでした: ${(error as Error).message}`);
      }
    },
  );
}
