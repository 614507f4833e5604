import { effect, signal, untracked } from "@preact/signals";

import { resolveAssetUrl } from "../../engine/content/assetSource";
import { loadFonts } from "../../engine/content/fonts";
import { inLoadingSet, loadManifest } from "../../engine/content/manifest";
import type { FontRecord, ManifestRecord, SceneDoc, Size } from "../../engine/content/types";
import { withVersion } from "../../engine/content/withVersion";
import { AudioMixer } from "../../engine/runtime/AudioMixer";
import { Engine } from "../../engine/runtime/Engine";
import { SpriteBatcher } from "../../engine/runtime/SpriteBatcher";
import { TextRasterizer } from "../../engine/runtime/TextRasterizer";
import { TextureCache } from "../../engine/runtime/TextureCache";
import { warnOnce } from "../../engine/runtime/warnOnce";
import { numberOr } from "../../engine/sim/jsonValues";
import type { RandomSource } from "../../engine/sim/random";
import type { WorldSnapshot } from "../../engine/sim/World";
import { FramePacer, STILL_TICK_MS } from "../../player/FramePacer";
import type { CheckResult } from "../../engine/sim/selfCheck/CheckContext";
import type { StudioStore } from "../store/StudioStore";
import { Revalidation } from "../testPanel/Revalidation";
import type { PlaySession } from "../recording/PlaySession";
import { PlayTimeline } from "../timeline/PlayTimeline";
import { canvasSize } from "./canvasSize";
import { cssRgb } from "./cssRgb";
import { EditorPanelSync, toEditSelection, viewToShow } from "./editSelection";
import { defaultPreviewSettings, type PreviewSettings } from "./PreviewSettings";
import { tintAt } from "./tintSweep";
import { windowRequestNote } from "./windowRequestNote";

/** The largest step of game time one frame may take, so that a stalled page does not jump ahead. */
const FRAME_TIME_CAP_MS = 64;
const FPS_WINDOW_MS = 500;
const DEFAULT_MAX_CONCURRENT_SE = 4;
const LOADING = "読み込み中…";

const sceneTitle = (scene: SceneDoc) => (typeof scene.title === "string" && scene.title !== "" ? scene.title : scene.id);

/**
 * The studio's live preview: the game's own engine on one canvas, fed the store's documents as they
 * change. It owns the engine, the sprite batcher, the texture and text caches, the sounds and the
 * manifest, runs the frame loop, switches scenes with the store and keeps the validation up to date.
 */
/** The world's values as text, for the still picture's key. */
function valuesKey(engine: Engine): string {
  const { gauges, states, flags } = engine.world;
  return JSON.stringify([[...gauges], [...states], [...flags]]);
}

export class Preview {
  readonly canvas: HTMLCanvasElement;
  readonly audio = new AudioMixer();
  readonly validation: Revalidation;
  /** What the play did and why, row by row. */
  readonly timeline = new PlayTimeline();
  /** A play being recorded or replayed in fixed steps; the preview steps by the display otherwise. */
  session: PlaySession | null = null;
  /** The loading text while pictures load; empty once the preview runs. */
  readonly loadingNote = signal(LOADING);
  /** The engine's status line, as of the last frame. */
  readonly statusLine = signal("");
  readonly fps = signal(0);
  readonly fonts = signal<readonly FontRecord[]>([]);
  /** The engine, once it exists; views that need it read this. */
  readonly engineSignal = signal<Engine | null>(null);
  /** True once the engine runs the active scene. */
  readonly ready = signal(false);
  manifest: ManifestRecord[] = [];
  /** The manifest as last loaded, for views that list the pictures. */
  readonly pictures = signal<readonly ManifestRecord[]>([]);
  switching = false;
  /** The scene a "タイトルから" restart waits for; its values start afresh once it is entered. */
  private restartIn: SceneDoc | null = null;
  /** Called after each scene switch of the preview. */
  onSceneSwitched: (() => void) | null = null;
  /** The drawing surface in device pixels. */
  surface: Size = { w: 1, h: 1 };

  /** A point of the page (client pixels) on the drawing surface, in its device pixels. */
  surfacePoint(clientX: number, clientY: number): { x: number; y: number } {
    const box = this.canvas.getBoundingClientRect();
    const ratio = this.surface.w / Math.max(1, box.width);
    return { x: (clientX - box.left) * ratio, y: (clientY - box.top) * ratio };
  }

  private readonly panels = new EditorPanelSync();
  private container: Size = { w: 0, h: 0 };
  private frameHandle = 0;
  private readonly pacer = new FramePacer();
  private stillTimer: ReturnType<typeof setTimeout> | null = null;
  private stopWaking: (() => void) | null = null;
  private lastFrame: number | null = null;
  private fpsFrames = 0;
  private fpsSince = 0;
  private drawnPicture: string | null = null;
  /** Counts reloads of pictures and fonts, which change the picture without changing anything else. */
  private pictureGeneration = 0;
  private savedTint: { tint: [number, number, number]; enabled: boolean } | null = null;
  /** What the exported game would do with a window request, shown until the engine's own status line changes. */
  private requestNote: { text: string; over: string } | null = null;
  /** The stage's backdrop colour, read again when the theme changes. */
  private backdrop: { theme: string | null; rgb: [number, number, number] } | null = null;
  private stopWatching: (() => void) | null = null;
  private disposed = false;
  private started: Promise<Engine> | null = null;
  private gpu: { renderer: SpriteBatcher; textures: TextureCache; text: TextRasterizer } | null = null;

  /** Nothing is loaded until the stage shows the preview (`start`); the store may still be empty. */
  constructor(
    readonly studio: StudioStore,
    readonly settings: PreviewSettings = defaultPreviewSettings(),
  ) {
    this.canvas = document.createElement("canvas");
    this.canvas.className = "stage-canvas";
    this.validation = new Revalidation(studio, this);
  }

  /**
   * Loads fonts, the manifest, the active scene's pictures and the sounds, and starts the engine and the
   * frame loop; once only, later calls get the same promise. Fails with the batcher's or rasterizer's
   * message where WebGL2 or a 2D canvas is missing, or with the loader's.
   */
  start(): Promise<Engine> {
    this.started ??= this.boot().catch((error: unknown) => {
      this.loadingNote.value = error instanceof Error ? error.message : String(error);
      throw error;
    });
    return this.started;
  }

  /** The sprite batcher, the texture cache and the text rasterizer; only once started. */
  private get parts(): { renderer: SpriteBatcher; textures: TextureCache; text: TextRasterizer } {
    if (!this.gpu) throw new Error("プレビューがまだ始まっていません");
    return this.gpu;
  }

  get renderer(): SpriteBatcher {
    return this.parts.renderer;
  }

  get textures(): TextureCache {
    return this.parts.textures;
  }

  /** The texture cache, or nothing before the preview has started. */
  get textureCache(): TextureCache | null {
    return this.gpu?.textures ?? null;
  }

  get selfCheck(): Preview["validation"]["selfCheck"] {
    return this.validation.selfCheck;
  }

  get engine(): Engine | null {
    return this.engineSignal.value;
  }

  get editing(): boolean {
    return this.settings.mode.value === "edit";
  }

  /** Runs the validation now (the debug handle's `revalidate`). */
  revalidate(): void {
    this.validation.run();
  }

  /** The self-check on the running engine, for its report; the status bar's count follows it. */
  runSelfCheck(): CheckResult[] {
    return this.engine ? this.validation.checkEngine(this.engine) : [];
  }

  private async boot(): Promise<Engine> {
    const studio = this.studio;
    const renderer = new SpriteBatcher(this.canvas, { preserveDrawingBuffer: new URLSearchParams(location.search).has("capture") });
    this.gpu = {
      renderer,
      textures: new TextureCache(renderer.gl),
      text: new TextRasterizer(renderer.gl, Math.min(2, window.devicePixelRatio || 1)),
    };
    this.fonts.value = await loadFonts();
    this.manifest = await loadManifest();
    this.pictures.value = this.manifest;
    const scene = studio.scene;
    if (!scene) throw new Error("project.json にシーンがありません");
    await this.loadPictures(this.manifest.filter((record) => inLoadingSet(record, scene.assetScenes)));
    const engine = new Engine(studio.project, scene, this.gpu.textures, this.gpu.text, undefined, { audio: this.audio, random: this.timeline.random });
    this.timeline.attach(engine);
    engine.setSceneTitles(Object.fromEntries(studio.scenes.map((each) => [each.id, sceneTitle(each)])));
    engine.playing = false;
    this.engineSignal.value = engine;
    this.loadingNote.value = "";
    this.applySize();
    this.stopWatching = effect(() => {
      void studio.version.value;
      untracked(() => this.documentsChanged());
    });
    this.stopWaking = this.wakeOnChanges();
    this.validation.run();
    this.fpsSince = performance.now();
    this.frameHandle = requestAnimationFrame((now) => this.frame(now));
    // Sounds decode once the first frame is drawn, as in the player; what should be playing starts when its sound arrives.
    requestAnimationFrame(() => setTimeout(() => void this.loadSounds().then(() => this.engine?.syncAudio(), (error: unknown) => console.error(error))));
    this.ready.value = true;
    return engine;
  }

  private async loadPictures(records: readonly ManifestRecord[], version?: string): Promise<void> {
    if (records.length === 0) return;
    this.loadingNote.value = `素材 0 / ${records.length}`;
    await this.textures.load(records, (done, total) => (this.loadingNote.value = `素材 ${done} / ${total}`), 8, version);
  }

  private async loadSounds(version?: string): Promise<void> {
    const project = this.studio.project;
    const sounds = Array.isArray(project.audio) ? project.audio : [];
    await this.audio.load(sounds, (path) => withVersion(resolveAssetUrl(path), version));
    this.audio.maxConcurrent = numberOr(project.maxConcurrentSe, DEFAULT_MAX_CONCURRENT_SE);
  }

  // ----- size -----------------------------------------------------------------------------------

  /** The stage's free space for the canvas, in CSS pixels; the canvas keeps the game's aspect inside it. */
  fitInto(container: Size): void {
    this.container = container;
    this.applySize();
  }

  private applySize(): void {
    const { meta } = this.studio.project;
    const size = canvasSize(this.container, { w: meta.virtualWidth, h: meta.virtualHeight }, window.devicePixelRatio || 1);
    if (!size || !this.gpu) return;
    this.canvas.style.width = `${size.display.w}px`;
    this.canvas.style.height = `${size.display.h}px`;
    if (size.pixels.w === this.surface.w && size.pixels.h === this.surface.h) return;
    this.surface = size.pixels;
    this.renderer.resize(size.pixels.w, size.pixels.h);
    this.wake();
  }

  // ----- documents --------------------------------------------------------------------------------

  /** Every store change: the active scene becomes the preview's, or the engine takes the edited documents. */
  private documentsChanged(): void {
    const engine = this.engine;
    if (!engine || !this.studio.loaded) return;
    this.validation.schedule();
    this.applySize();
    const scene = this.studio.scene;
    if (!scene) return;
    if (scene !== engine.scene) void this.switchScene(scene);
    // A running dialogue keeps its documents until it ends; the next change after it brings them in.
    else if (!engine.dialogueActive) engine.applyData(this.studio.project, scene);
  }

  /**
   * Frees the pictures the scene does not use, loads those it lacks and enters it; one switch at a time,
   * and the store's active scene again afterwards should it have changed meanwhile.
   */
  private async switchScene(scene: SceneDoc): Promise<void> {
    const engine = this.engine;
    if (!engine || this.switching) return;
    this.switching = true;
    let failure: unknown = null;
    try {
      this.textures.unloadExcept(scene.assetScenes);
      await this.loadPictures(this.manifest.filter((record) => inLoadingSet(record, scene.assetScenes) && !this.textures.get(record.id)));
    } catch (error) {
      failure = error;
    }
    this.loadingNote.value = "";
    engine.setScene(scene);
    this.session?.sceneEntered();
    if (this.restartIn === scene) {
      this.restartIn = null;
      engine.reset();
    }
    if (failure !== null) engine.lastOutcome = failure instanceof Error ? failure.message : String(failure);
    this.switching = false;
    this.wake();
    this.validation.schedule();
    this.onSceneSwitched?.();
    const now = this.studio.scene;
    if (now && now !== engine.scene) void this.switchScene(now);
  }

  // ----- assets ---------------------------------------------------------------------------------

  /** Takes a new manifest: every picture outside the common groups is dropped, the active scene's are fetched anew. */
  async reloadTextures(manifest: ManifestRecord[], version = String(Date.now())): Promise<void> {
    this.manifest = manifest;
    this.pictures.value = manifest;
    const engine = this.engine;
    if (!engine) return;
    this.textures.unloadExcept([]);
    this.pictureGeneration++;
    this.wake();
    try {
      await this.loadPictures(manifest.filter((record) => inLoadingSet(record, engine.scene.assetScenes)), version);
    } finally {
      this.loadingNote.value = "";
    }
  }

  /** Fetches the fonts and sounds again past any cache; returns the new font list. */
  async reloadFontsAndSounds(version = String(Date.now())): Promise<readonly FontRecord[]> {
    const fonts = await loadFonts(version);
    this.fonts.value = fonts;
    this.gpu?.text.clearCache();
    this.pictureGeneration++;
    this.wake();
    await this.reloadSounds(version);
    return fonts;
  }

  /** Fetches the sounds again past any cache, after a sound file was imported or replaced. */
  async reloadSounds(version = String(Date.now())): Promise<void> {
    await this.loadSounds(version);
    this.engine?.syncAudio();
  }

  /** The shell's asset reload: pictures from the new manifest, then fonts and sounds, then validation. */
  async reloadAssets(manifest: ManifestRecord[], version = String(Date.now())): Promise<readonly FontRecord[]> {
    await this.reloadTextures(manifest, version);
    const fonts = await this.reloadFontsAndSounds(version);
    this.validation.run();
    return fonts;
  }

  /**
   * A new engine on the project's start scene, as the game starts (settings, params and the difficulty at
   * their initial values), for a play whose course must not depend on what was played before.
   */
  async startFresh(random: RandomSource, clock: () => number): Promise<Engine> {
    const studio = this.studio;
    const startId = studio.project.startScene ?? studio.scenes[0]?.id;
    const index = studio.scenes.findIndex((scene) => scene.id === startId);
    if (index < 0) throw new Error(`開始シーン "${startId}" がありません`);
    await this.showScene(index);
    const engine = new Engine(studio.project, studio.scenes[index], this.textures, this.parts.text, undefined, {
      audio: this.audio,
      random: this.timeline.random,
      clock,
    });
    engine.setSceneTitles(Object.fromEntries(studio.scenes.map((each) => [each.id, sceneTitle(each)])));
    engine.syncAudio();
    this.timeline.source = random;
    this.timeline.attach(engine);
    this.engineSignal.value = engine;
    return engine;
  }

  /** Play mode on the scene of the store at `index`, once its pictures are loaded and the engine runs it. */
  private async showScene(index: number): Promise<Engine> {
    const studio = this.studio;
    this.settings.mode.value = "play";
    studio.selectScene(index);
    while (this.switching || this.engine?.scene !== studio.scenes[index]) await new Promise((resolve) => requestAnimationFrame(resolve));
    return this.engine!;
  }

  /** "ここから": play mode restarted on the scene with the World as it was kept; the scene is not entered again. */
  async startFrom(scene: SceneDoc, world: WorldSnapshot): Promise<void> {
    const index = this.studio.scenes.indexOf(scene);
    if (index < 0) throw new Error(`シーン "${scene.id}" がありません`);
    const engine = await this.showScene(index);
    engine.reset();
    engine.enteredSceneId = scene.id;
    engine.world.restore(world);
  }

  /** "最初から": gauges and states back to their initial values. */
  restart(): void {
    this.engine?.reset();
  }

  /** "タイトルから": the start scene, entered with every value at its initial one, as a new game starts. */
  restartFromTitle(): void {
    const { studio } = this;
    const index = studio.scenes.findIndex((scene) => scene.id === studio.project.startScene);
    if (index < 0) return;
    if (studio.scenes[index] === this.engine?.scene) {
      this.restart();
      return;
    }
    this.restartIn = studio.scenes[index]!;
    studio.selectScene(index);
  }

  // ----- frame loop -----------------------------------------------------------------------------

  /**
   * One frame, then the next as the player paces it: at full pace while frames draw, every
   * `STILL_TICK_MS` once the game has stood still a while. A still edit-mode picture changes only
   * through what wakes the loop (the documents, the selection, the settings, input, sizes, pictures and
   * fonts), so then no frame comes at all until one of them does.
   */
  private frame(now: number): void {
    this.frameHandle = 0;
    if (this.disposed) return;
    const engine = this.engine!;
    let drawn = true;
    let still = false;
    try {
      const dt = Math.min(FRAME_TIME_CAP_MS, this.lastFrame === null ? 0 : now - this.lastFrame);
      this.lastFrame = now;
      this.step(engine, dt, now);
      const picture = this.pictureKey(engine);
      // A still edit-mode picture is not drawn again: the page stays idle while the author looks.
      if (picture === null || picture !== this.drawnPicture) engine.render(this.renderer, this.surface);
      drawn = picture === null ? this.renderer.presented : picture !== this.drawnPicture;
      still = picture !== null;
      this.drawnPicture = picture;
      if (this.requestNote && this.requestNote.over !== engine.statusLine) this.requestNote = null;
      const line = this.requestNote?.text ?? engine.statusLine;
      if (this.statusLine.peek() !== line) this.statusLine.value = line;
    } catch (error) {
      // The engine raises nothing during frames; should it, the editor keeps running and says so.
      warnOnce(`プレビューの処理に失敗しました: ${String(error)}`, error);
      this.statusLine.value = `プレビューの処理に失敗しました: ${error instanceof Error ? error.message : String(error)}`;
    }
    this.countFrame(now);
    if (this.pacer.afterFrame(drawn) === "next") this.frameHandle = requestAnimationFrame((next) => this.frame(next));
    else if (still) this.lastFrame = null;
    else {
      this.stillTimer = setTimeout(() => {
        this.stillTimer = null;
        this.frameHandle = requestAnimationFrame((next) => this.frame(next));
      }, STILL_TICK_MS);
    }
  }

  /** Something that may change the picture happened: the next frame comes now. */
  wake(): void {
    this.pacer.wake();
    if (this.disposed || !this.engine || this.frameHandle !== 0) return;
    if (this.stillTimer !== null) clearTimeout(this.stillTimer);
    this.stillTimer = null;
    this.frameHandle = requestAnimationFrame((next) => this.frame(next));
  }

  private step(engine: Engine, dt: number, now: number): void {
    const { settings, studio } = this;
    const editing = settings.mode.peek() === "edit";
    engine.playing = !editing;
    engine.letterbox = this.backdropColour();
    if (!editing) {
      if (this.session?.running) this.session.advance(dt, this.surface);
      else if (!this.session) engine.update(dt);
      this.timeline.poll();
    }
    engine.showHotspots = settings.showHotspots.peek();
    engine.showHiddenWindows = editing && settings.showHidden.peek();
    const selection = editing ? studio.selection : null;
    engine.selected = toEditSelection(selection);
    const view = editing ? viewToShow(studio, selection) : null;
    if (view) engine.showViewForEdit(view.windowId, view.index);
    const grid = settings.grid.peek();
    engine.grid = editing && grid.show && grid.size > 0 ? { size: grid.size } : null;
    this.sweepTint(engine, settings.tint.peek(), now);
    this.panels.sync(engine, studio, editing);
    const note = windowRequestNote(engine.takeFullscreenRequest(), engine.takeQuitRequest(), engine.takeOpenUrlRequest());
    if (note !== null) this.requestNote = { text: note, over: engine.statusLine };
    const sceneId = engine.takeSceneRequest();
    if (sceneId !== null && !this.switching) {
      const index = studio.scenes.findIndex((scene) => scene.id === sceneId);
      if (index >= 0) studio.selectScene(index);
    }
  }

  /** Around the game the canvas shows the stage's own backdrop, in either theme. */
  private backdropColour(): [number, number, number] {
    const theme = document.documentElement.getAttribute("data-theme");
    if (this.backdrop?.theme !== theme) {
      this.backdrop = { theme, rgb: cssRgb(getComputedStyle(this.canvas.parentElement ?? this.canvas).backgroundColor) };
    }
    return this.backdrop.rgb;
  }

  /** The tint test: hues swept over time while on, the game's own tint back when it goes off. */
  private sweepTint(engine: Engine, on: boolean, now: number): void {
    if (on) {
      this.savedTint ??= { tint: engine.tint, enabled: engine.tintEnabled };
      engine.tint = tintAt(now);
      engine.tintEnabled = true;
    } else if (this.savedTint) {
      engine.tint = this.savedTint.tint;
      engine.tintEnabled = this.savedTint.enabled;
      this.savedTint = null;
    }
  }

  /**
   * What the edit-mode picture depends on, as text; null while it may change by itself (play mode, the
   * tint sweep, a loading scene). Any change of the documents, the selection, the toggles, the size, the
   * pictures or the open panels makes a new key.
   */
  private pictureKey(engine: Engine): string | null {
    const { settings, studio } = this;
    if (settings.mode.peek() !== "edit" || settings.tint.peek() || this.switching || this.loadingNote.peek() !== "") return null;
    return [
      studio.version.peek(),
      JSON.stringify(studio.selection),
      settings.showHotspots.peek(),
      settings.showHidden.peek(),
      JSON.stringify(settings.grid.peek()),
      this.surface.w,
      this.surface.h,
      this.pictureGeneration,
      this.backdrop?.theme,
      this.textures.size,
      engine.overlays.length,
      engine.openPopups.join(","),
      // The test panel's values: edit mode draws the stages and flags they choose.
      valuesKey(engine),
      document.fonts.size,
      document.fonts.status,
    ].join("|");
  }

  private countFrame(now: number): void {
    this.fpsFrames++;
    const elapsed = now - this.fpsSince;
    if (elapsed < FPS_WINDOW_MS) return;
    this.fps.value = Math.round((this.fpsFrames * 1000) / elapsed);
    this.fpsFrames = 0;
    this.fpsSince = now;
  }

  /** Wakes the loop on everything a still picture depends on that does not pass through a frame. */
  private wakeOnChanges(): () => void {
    const { studio, settings } = this;
    const stopSignals = effect(() => {
      void studio.version.value;
      void studio.selection;
      for (const setting of [settings.mode, settings.showHotspots, settings.showHidden, settings.tint, settings.grid]) void setting.value;
      void this.loadingNote.value;
      void this.fonts.value;
      untracked(() => this.wake());
    });
    const wake = () => this.wake();
    const events = ["pointerdown", "pointermove", "pointerup", "wheel", "keydown", "keyup", "input", "change", "resize"] as const;
    for (const name of events) window.addEventListener(name, wake, { capture: true, passive: true });
    document.fonts.addEventListener("loadingdone", wake);
    return () => {
      stopSignals();
      for (const name of events) window.removeEventListener(name, wake, { capture: true });
      document.fonts.removeEventListener("loadingdone", wake);
    };
  }

  /** Stops the frame loop, the document watch and a pending validation. */
  dispose(): void {
    this.disposed = true;
    cancelAnimationFrame(this.frameHandle);
    if (this.stillTimer !== null) clearTimeout(this.stillTimer);
    this.stopWatching?.();
    this.stopWaking?.();
    this.validation.dispose();
  }
}
