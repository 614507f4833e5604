import { signal } from "@preact/signals";

import { resolveAssetUrl } from "../../engine/content/assetSource";
import { loadFonts } from "../../engine/content/fonts";
import { inLoadingSet, loadManifest } from "../../engine/content/manifest";
import type { FontRecord, ManifestRecord, SceneDoc, Size } from "../../engine/content/types";
import { PictureIndex } from "../../engine/content/validation/PictureIndex";
import { validate } from "../../engine/content/validation/validate";
import { AudioMixer } from "../../engine/runtime/AudioMixer";
import { Engine } from "../../engine/runtime/Engine";
import { SpriteBatcher } from "../../engine/runtime/SpriteBatcher";
import { TextRasterizer } from "../../engine/runtime/TextRasterizer";
import { TextureCache } from "../../engine/runtime/TextureCache";
import { warnOnce } from "../../engine/runtime/warnOnce";
import type { CheckResult } from "../../engine/sim/selfCheck/CheckContext";
import { runSelfCheck } from "../../engine/sim/selfCheck/runSelfCheck";
import { numberOr } from "../../engine/sim/jsonValues";
import { bindPointerInput } from "../../player/pointerInput";
import type { StudioStore } from "../store/StudioStore";

const DEFAULT_MAX_CONCURRENT_SE = 4;

export interface SelfCheckCounts {
  passed: number;
  total: number;
}

/**
 * The studio's preview: one engine on the stage's canvas running the active scene as the player runs it,
 * fed with the store's documents after every change.
 */
export class Preview {
  engine: Engine | null = null;
  manifest: ManifestRecord[] = [];
  fonts: FontRecord[] = [];
  readonly ready = signal(false);
  readonly selfCheck = signal<SelfCheckCounts | null>(null);
  private batcher: SpriteBatcher | null = null;
  private textures: TextureCache | null = null;
  private readonly audio = new AudioMixer();
  private surface: Size = { w: 1, h: 1 };
  private sceneShown: SceneDoc | null = null;
  private frameRequest = 0;

  constructor(readonly studio: StudioStore) {}

  /** Starts the engine on `canvas`; resolves once the first frame can be drawn. */
  async attach(canvas: HTMLCanvasElement): Promise<void> {
    const batcher = new SpriteBatcher(canvas);
    this.batcher = batcher;
    this.textures = new TextureCache(batcher.gl);
    const text = new TextRasterizer(batcher.gl, Math.min(2, window.devicePixelRatio || 1));
    this.fonts = await loadFonts();
    this.manifest = await loadManifest();
    const scene = this.studio.scene;
    if (!scene) throw new Error("project.json にシーンがありません");
    await this.loadPicturesFor(scene);
    const { project } = this.studio;
    const engine = new Engine(project, scene, this.textures, text, undefined, { audio: this.audio });
    engine.setSceneTitles(Object.fromEntries(this.studio.scenes.map((each) => [each.id, each.title || each.id])));
    await this.audio.load(Array.isArray(project.audio) ? project.audio : [], resolveAssetUrl);
    this.audio.maxConcurrent = numberOr(project.maxConcurrentSe, DEFAULT_MAX_CONCURRENT_SE);
    engine.syncAudio();
    engine.playing = true;
    this.engine = engine;
    this.sceneShown = scene;
    bindPointerInput(canvas, engine, () => this.surface, () => {});
    this.ready.value = true;
    this.revalidate();
    this.frameRequest = requestAnimationFrame((time) => this.frame(time, time));
  }

  resize(width: number, height: number): void {
    this.surface = { w: Math.max(1, Math.round(width)), h: Math.max(1, Math.round(height)) };
    this.batcher?.resize(this.surface.w, this.surface.h);
  }

  /** The store's documents changed: the engine takes them, and a switch of the active scene enters it. */
  sync(): void {
    const engine = this.engine;
    const scene = this.studio.scene;
    if (!engine || !scene) return;
    if (scene !== this.sceneShown) {
      this.sceneShown = scene;
      void this.loadPicturesFor(scene).finally(() => engine.setScene(scene));
      return;
    }
    engine.applyData(this.studio.project, scene);
  }

  /** Validates the documents against the current manifest now, and checks the engine. */
  revalidate(): void {
    if (!this.studio.loaded) return;
    this.studio.setIssues(validate({ project: this.studio.project, scenes: this.studio.scenes }, new PictureIndex(this.manifest)));
    if (this.engine) this.countSelfCheck(runSelfCheck(this.engine));
  }

  /** The self-check on the running engine, for its report. */
  runSelfCheck(): CheckResult[] {
    if (!this.engine) return [];
    const results = runSelfCheck(this.engine);
    this.countSelfCheck(results);
    return results;
  }

  /** Takes a new manifest and loads pictures, fonts and sounds again, defeating caches with `version`. */
  async reloadAssets(manifest: ManifestRecord[], version: string): Promise<void> {
    this.manifest = manifest;
    this.fonts = await loadFonts(version);
    const scene = this.studio.scene;
    if (this.textures && scene) {
      this.textures.unloadExcept([]);
      await this.textures.load(manifest.filter((record) => inLoadingSet(record, scene.assetScenes)), undefined, 8, version);
    }
    const { project } = this.studio;
    await this.audio.load(Array.isArray(project.audio) ? project.audio : [], resolveAssetUrl);
    this.engine?.applyFont();
    this.revalidate();
  }

  private countSelfCheck(results: readonly CheckResult[]): void {
    this.selfCheck.value = { passed: results.filter((result) => result.pass).length, total: results.length };
  }

  private async loadPicturesFor(scene: SceneDoc): Promise<void> {
    const textures = this.textures;
    if (!textures) return;
    textures.unloadExcept(scene.assetScenes);
    const missing = this.manifest.filter((record) => inLoadingSet(record, scene.assetScenes) && !textures.get(record.id));
    try {
      await textures.load(missing);
    } catch (error) {
      // A missing picture draws nothing; the validator names it.
      warnOnce(`画像を読めませんでした: ${String(error)}`, error);
    }
  }

  private frame(time: number, last: number): void {
    const engine = this.engine;
    const batcher = this.batcher;
    if (engine && batcher) {
      try {
        engine.update(Math.min(100, time - last));
        const request = engine.takeSceneRequest();
        if (request !== null) {
          const index = this.studio.scenes.findIndex((scene) => scene.id === request);
          if (index >= 0) this.studio.selectScene(index);
        }
        engine.takeFullscreenRequest();
        engine.takeQuitRequest();
        engine.takeOpenUrlRequest();
        engine.render(batcher, this.surface);
      } catch (error) {
        warnOnce(`プレビューの描画に失敗しました: ${String(error)}`, error);
      }
    }
    this.frameRequest = requestAnimationFrame((next) => this.frame(next, time));
  }

  dispose(): void {
    cancelAnimationFrame(this.frameRequest);
  }
}
