import { detectAssetSource, resolveAssetUrl } from "../engine/content/assetSource";
import { loadFonts } from "../engine/content/fonts";
import { loadProject } from "../engine/content/loadProject";
import { loadManifest } from "../engine/content/manifest";
import type { LoadedProject, ManifestRecord, SceneDoc } from "../engine/content/types";

const sourceLabels = { external: "exe の隣の gamedata/", embedded: "exe 同梱" } as const;

// The page controller of a game: finds the game data, loads the documents, the fonts and the
// picture index, and shows what it loaded.
export class PlayerApp {
  loaded: LoadedProject | null = null;
  manifest: ManifestRecord[] = [];
  startScene: SceneDoc | null = null;

  async boot(status: HTMLElement): Promise<void> {
    const source = await detectAssetSource();
    status.textContent = `素材の読み込み元: ${sourceLabels[source]}\nプロジェクトを読み込み中…`;

    this.loaded = await loadProject(resolveAssetUrl);
    const { project, scenes } = this.loaded;
    this.startScene = scenes.find((scene) => scene.id === project.startScene) ?? scenes[0] ?? null;

    await loadFonts();
    this.manifest = await loadManifest();

    status.textContent = `${project.meta.title}\nシーン ${scenes.length} 件`;
    window.pokira = { app: this, project, scene: this.startScene };
  }
}

declare global {
  interface Window {
    pokira?: { app: PlayerApp; project: LoadedProject["project"]; scene: SceneDoc | null };
  }
}
