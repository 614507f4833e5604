import { loadDocument } from "./loadDocument";
import { normalizeScene } from "./normalizeScene";
import type { LoadedProject, ProjectDoc, SceneDoc } from "./types";

export const ENGINE_FORMAT_VERSION = "0.1";

/** Maps a project-relative path to the URL it is fetched from. */
export type PathResolver = (path: string) => string;

/** Loads the project document and then its scenes, one after another, in the order the project lists them. */
export async function loadProject(resolve: PathResolver, path = "project.json"): Promise<LoadedProject> {
  const url = resolve(path);
  const project = (await loadDocument(url)) as ProjectDoc;
  if (typeof project !== "object" || project === null || !Array.isArray(project.scenes)) {
    throw new Error(`${url} はプロジェクトの形式ではありません（scenes の一覧がありません）`);
  }
  if (project.formatVersion !== ENGINE_FORMAT_VERSION) {
    // No converter exists yet: the document is read as it stands and the author is told once.
    console.warn(
      `データ形式のバージョンが違います（ファイル: ${project.formatVersion} / エンジン: ${ENGINE_FORMAT_VERSION}）。` +
        `v${ENGINE_FORMAT_VERSION} では変換を行わずそのまま読み込みます。`,
    );
  }
  const scenes: SceneDoc[] = [];
  for (const scenePath of project.scenes) {
    scenes.push(normalizeScene(await loadDocument(resolve(scenePath))));
  }
  return { project, scenes };
}
