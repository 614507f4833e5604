import { isRecord } from "../sim/jsonValues";
import { loadDocument } from "./loadDocument";
import { normalizeScene } from "./normalizeScene";
import { shapeProject, shapeScene } from "./shapeDocuments";
import type { LoadedProject, SceneDoc, UnreadableScene } from "./types";
import type { ValidationIssue } from "./validation/issue";

export const ENGINE_FORMAT_VERSION = "0.1";

/** Maps a project-relative path to the URL it is fetched from. */
export type PathResolver = (path: string) => string;

/** The file name without folder and ".json": the id of a scene document that names none. */
function sceneFileId(path: string): string {
  return path.replace(/^.*\//, "").replace(/\.json$/i, "");
}

/** The error that names a scene file holding no scene; it stands until the file is deleted or replaced. */
export function unreadableSceneIssue(path: string): ValidationIssue {
  return { level: "error", where: path, message: "シーンの形式ではないため読み込みませんでした", site: { at: "project" } };
}

/**
 * Loads the project document and then its scenes, one after another, in the order the project lists
 * them, each brought to the shape the engine relies on. A scene file that holds no scene is left out and
 * reported, so that one bad file does not stop the game.
 */
export async function loadProject(resolve: PathResolver, path = "project.json"): Promise<LoadedProject> {
  const url = resolve(path);
  const raw = await loadDocument(url);
  if (!isRecord(raw) || !Array.isArray(raw.scenes)) {
    throw new Error(`${url} はプロジェクトの形式ではありません（scenes の一覧がありません）`);
  }
  const shapedProject = shapeProject(raw);
  const project = shapedProject.doc;
  const shapeIssues: ValidationIssue[] = [...shapedProject.issues];
  if (project.formatVersion !== ENGINE_FORMAT_VERSION) {
    // No converter exists yet: the document is read as it stands and the author is told once.
    console.warn(
      `データ形式のバージョンが違います（ファイル: ${project.formatVersion} / エンジン: ${ENGINE_FORMAT_VERSION}）。` +
        `v${ENGINE_FORMAT_VERSION} では変換を行わずそのまま読み込みます。`,
    );
  }
  const scenes: SceneDoc[] = [];
  const unreadableScenes: UnreadableScene[] = [];
  for (const [index, scenePath] of project.scenes.entries()) {
    const scene = await loadDocument(resolve(scenePath));
    if (!isRecord(scene)) {
      shapeIssues.push(unreadableSceneIssue(scenePath));
      unreadableScenes.push({ path: scenePath, index });
      continue;
    }
    const shaped = shapeScene(scene, sceneFileId(scenePath));
    shapeIssues.push(...shaped.issues);
    scenes.push(normalizeScene(shaped.doc));
  }
  return { project, scenes, shapeIssues, unreadableScenes };
}
