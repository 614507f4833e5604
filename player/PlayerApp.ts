import { assetSource, detectAssetSource, resolveAssetUrl } from "../engine/content/assetSource";
import { loadFonts } from "../engine/content/fonts";
import { loadProject } from "../engine/content/loadProject";
import { inLoadingSet, loadManifest } from "../engine/content/manifest";
import type { LoadedProject, ManifestRecord, SceneDoc, Size } from "../engine/content/types";
import type { ValidationIssue } from "../engine/content/validation/issue";
import { PictureIndex } from "../engine/content/validation/PictureIndex";
import { validate } from "../engine/content/validation/validate";
import type { CheckResult } from "../engine/sim/selfCheck/CheckContext";
import { numberOr } from "../engine/sim/jsonValues";
import { formatReport } from "../engine/sim/selfCheck/formatReport";
import { runSelfCheck } from "../engine/sim/selfCheck/runSelfCheck";
import { AudioMixer } from "../engine/runtime/AudioMixer";
import { cursorCss } from "../engine/runtime/cursor";
import { Engine } from "../engine/runtime/Engine";
import { SpriteBatcher } from "../engine/runtime/SpriteBatcher";
import { TextRasterizer } from "../engine/runtime/TextRasterizer";
import { TextureCache, type LoadReport } from "../engine/runtime/TextureCache";
import { surfaceRatio } from "../engine/runtime/layout/screenFit";
import { warnOnce } from "../engine/runtime/warnOnce";
import { invoke, isDesktop } from "../engine/shell/shell";
import { followStudio } from "./liveLink";
import { isLivePreview } from "../engine/shell/livePreview";
import { isWebBuild } from "../engine/shell/webBuild";
import { alignmentText } from "../engine/runtime/editing/alignment";
import { Benchmark, type BenchStep } from "./Benchmark";
import { handleCheckBuildKey, type CheckBuildTools } from "./checkBuildKeys";
import { DebugHud } from "./DebugHud";
import { DebugPanel } from "./DebugPanel";
import { addDebugStyles } from "./debugStyles";
import { formatBenchmarkReport, reportTime } from "./formatBenchmarkReport";
import { FramePacer, STILL_TICK_MS } from "./FramePacer";
import { FrameTimer } from "./FrameTimer";
import type { HudInput } from "./hudContent";
import { IdleBench } from "./IdleBench";
import { createKeyHelpBar } from "./keyHelpBar";
import { bindPointerInput } from "./pointerInput";
import { ReportOverlay } from "./ReportOverlay";
import { logValidation } from "./validationReport";
import { closeGameWindow, isReleaseBuild, openUrl, setFullscreenWindow } from "./windowRequests";

const sourceLabels = { external: "exe の隣の gamedata/", embedded: "exe 同梱", web: "ページの隣の gamedata/" } as const;
const GPU_NAME_LENGTH = 46;
const GPU_UNKNOWN = "不明";
const MASKED_GPU = "Apple GPU";
const PROGRESS_EVERY = 12;
const DEFAULT_MAX_CONCURRENT_SE = 4;
const BYTES_PER_MB = 1024 * 1024;
const HUD_SOURCE_LABELS = { external: "gamedata/（外部）", embedded: "exe 同梱", web: "gamedata/（Web）" } as const;
const HUD_EVENTS = 6;
const TEXT_RATIO_MAX = 2;
/** Texts follow the surface ratio in quarter steps, so that resizing the window rasterizes them again only now and then. */
const TEXT_RATIO_STEPS = 4;

/** The author's tools of a check build; a release build has none of them. */
interface CheckBuild {
  hud: DebugHud;
  keys: HTMLDivElement;
  panel: DebugPanel;
  reports: ReportOverlay;
  bench: Benchmark;
  /** Inside the desktop shell only. */
  idleBench: IdleBench | null;
}

/** The page global for the author's console and for tests. */
export interface PlayerHandle {
  app: PlayerApp;
  engine: Engine;
  world: Engine["world"];
  project: LoadedProject["project"];
  scene: SceneDoc;
  issues: ValidationIssue[];
  /** Check builds only: runs the engine's self-check now and returns its results. */
  selfTest?: () => CheckResult[];
}

declare global {
  interface Window {
    pokira?: PlayerHandle;
  }
}

function readGpuName(gl: WebGL2RenderingContext): string {
  const info = gl.getExtension("WEBGL_debug_renderer_info");
  const name: unknown = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : null;
  if (typeof name !== "string" || name === "") return GPU_UNKNOWN;
  // WebKit answers every page with a made-up Apple GPU off macOS, to keep the real one private.
  if (name === MASKED_GPU && !/Mac/.test(navigator.platform)) return GPU_UNKNOWN;
  return name.slice(0, GPU_NAME_LENGTH);
}

/**
 * The page controller of a game: boots it (where the data lies, documents, fonts, pictures, the engine,
 * sounds) and then drives the engine once per animation frame, switching scenes on its request and
 * carrying out its requests to the window.
 */
export class PlayerApp implements CheckBuildTools {
  readonly renderer: SpriteBatcher;
  readonly store: TextureCache;
  readonly text: TextRasterizer;
  readonly audio = new AudioMixer();
  readonly timer = new FrameTimer();
  readonly pacer = new FramePacer();
  engine: Engine | null = null;
  loaded: LoadedProject | null = null;
  manifest: ManifestRecord[] = [];
  loadReport: LoadReport | null = null;
  issues: ValidationIssue[] = [];
  selfTest: CheckResult[] = [];
  gpuName = GPU_UNKNOWN;
  paused = false;
  cpuMs = 0;
  frames = 0;
  hudVisible = false;
  release = false;
  switching = false;
  /** The drawing surface in device pixels. */
  surface: Size = { w: 1, h: 1 };
  /** Surface pixels per page pixel. */
  surfaceRatio = 1;
  /** The page clock when the first frame was drawn, for start-up measurements. */
  firstFrameMs: number | null = null;
  private cursorShown = "";
  /** The timer that brings the next frame of a still screen; null while frames come with every animation frame. */
  private stillTimer: ReturnType<typeof setTimeout> | null = null;
  private tools: CheckBuild | null = null;
  private showBenchReport = true;

  /** Fails with the batcher's or rasterizer's message where WebGL2 or a 2D canvas is missing. */
  constructor(readonly canvas: HTMLCanvasElement) {
    this.renderer = new SpriteBatcher(canvas, { preserveDrawingBuffer: new URLSearchParams(location.search).has("capture") });
    this.store = new TextureCache(this.renderer.gl);
    this.text = new TextRasterizer(this.renderer.gl, Math.min(TEXT_RATIO_MAX, window.devicePixelRatio || 1));
    this.gpuName = readGpuName(this.renderer.gl);
    this.resize();
    window.addEventListener("resize", () => {
      this.resize();
      // Sizing the surface cleared it: the frame is drawn again at once.
      this.wake();
    });
  }

  /**
   * Sizes the surface to the window: at the device pixel ratio, but once the game is known no larger
   * than its virtual screen needs; texts are rasterized for the size they are shown at.
   */
  resize(): void {
    const page = { w: window.innerWidth, h: window.innerHeight };
    const device = window.devicePixelRatio || 1;
    const meta = this.loaded?.project.meta;
    const ratio = meta ? surfaceRatio(meta, page, device) : device;
    this.surfaceRatio = ratio;
    this.text.setRatio(Math.min(TEXT_RATIO_MAX, Math.ceil(ratio * TEXT_RATIO_STEPS) / TEXT_RATIO_STEPS));
    this.surface = { w: Math.round(page.w * ratio), h: Math.round(page.h * ratio) };
    this.canvas.style.width = `${window.innerWidth}px`;
    this.canvas.style.height = `${window.innerHeight}px`;
    this.renderer.resize(this.surface.w, this.surface.h);
  }

  async boot(status: HTMLElement): Promise<void> {
    await detectAssetSource();
    status.textContent = `素材の読み込み元: ${sourceLabels[assetSource()]}\nプロジェクトを読み込み中…`;

    const loaded = await loadProject(resolveAssetUrl);
    this.loaded = loaded;
    const { project, scenes } = loaded;
    // The page is titled by its game; an exported game's window takes this title over.
    if (typeof project.meta.title === "string" && project.meta.title.trim() !== "") document.title = project.meta.title;
    const startScene = scenes.find((scene) => scene.id === project.startScene) ?? scenes[0];
    if (!startScene) throw new Error("project.json にシーンがありません");
    this.resize();

    await loadFonts();
    this.manifest = await loadManifest();

    // Compiling goes on while the pictures arrive.
    this.renderer.prepare();
    const pictures = this.manifest.filter((record) => inLoadingSet(record, startScene.assetScenes));
    status.textContent = `素材を読み込み中… 0 / ${pictures.length}`;
    this.loadReport = await this.store.load(pictures, (done, total) => {
      if (done % PROGRESS_EVERY === 0 || done === total) status.textContent = `素材を読み込み中… ${done} / ${total}`;
    });

    this.issues = validate(loaded, new PictureIndex(this.manifest));
    logValidation(this.issues);

    const engine = new Engine(project, startScene, this.store, this.text, undefined, { audio: this.audio });
    this.engine = engine;
    engine.setSceneTitles(Object.fromEntries(scenes.map((scene) => [scene.id, typeof scene.title === "string" && scene.title !== "" ? scene.title : scene.id])));
    this.audio.maxConcurrent = numberOr(project.maxConcurrentSe, DEFAULT_MAX_CONCURRENT_SE);
    engine.syncAudio();

    // In a browser, the tab's title is the game's; the desktop window has its own.
    if (isWebBuild() && typeof project.meta?.title === "string" && project.meta.title !== "") document.title = project.meta.title;

    bindPointerInput(
      this.canvas,
      engine,
      () => this.surface,
      () => {
        this.syncCursor();
        this.takeWindowRequests();
      },
      () => this.surfaceRatio,
    );
    window.addEventListener("keydown", (event) => this.onKey(event));
    for (const type of ["pointerdown", "pointermove", "keydown", "wheel"]) {
      window.addEventListener(type, () => this.noteInput(), { capture: true, passive: true });
    }
    const handle: PlayerHandle = { app: this, engine, world: engine.world, project, scene: startScene, issues: this.issues };
    window.pokira = handle;
    this.hudVisible = false;

    this.release = await isReleaseBuild();
    // The HUD starts hidden: it would cover the game's own gauges and buttons; H shows it.
    if (!this.release) this.runStartupDiagnostics(handle);

    if (isLivePreview()) followStudio(this);

    status.remove();
    // The first update should advance one frame, not the whole boot.
    this.timer.reset();
    requestAnimationFrame((timestamp) => {
      this.frame(timestamp);
      // Sounds decode once the first frame is drawn; the ambience asked for above starts when it arrives.
      setTimeout(() => void this.audio.load(Array.isArray(project.audio) ? project.audio : [], resolveAssetUrl));
    });
  }

  /** Check builds check the engine on start and offer the check on the page handle. */
  private runStartupDiagnostics(handle: PlayerHandle): void {
    const engine = this.engine!;
    const check = () => {
      this.selfTest = runSelfCheck(engine);
      return this.selfTest;
    };
    const results = check();
    if (results.some((result) => !result.pass)) console.error(formatReport(results));
    else console.info(`Core 自己テスト: ${results.length} 件すべて通過`);
    handle.selfTest = check;
    addDebugStyles();
    this.tools = {
      hud: new DebugHud(document.body),
      keys: createKeyHelpBar(document.body),
      panel: new DebugPanel(document.body, () => this.engine!),
      reports: new ReportOverlay(document.body),
      bench: new Benchmark((steps) => this.finishBench(steps)),
      idleBench: isDesktop() ? new IdleBench(performance.now()) : null,
    };
  }

  private noteInput(): void {
    this.wake();
    const tools = this.tools;
    if (tools?.idleBench?.noteInput(performance.now())) tools.bench.stop();
  }

  private onKey(event: KeyboardEvent): void {
    if (event.key.toLowerCase() === " ") {
      this.paused = !this.paused;
      event.preventDefault();
      return;
    }
    if (this.tools && this.engine && handleCheckBuildKey(this, this.engine, event)) event.preventDefault();
  }

  // ----- check-build tools ----------------------------------------------------------------------

  setHudVisible(on: boolean): void {
    if (!this.tools) return;
    this.hudVisible = on;
    this.tools.hud.setVisible(on);
    this.tools.keys.hidden = !on;
  }

  toggleHud(): void {
    this.setHudVisible(!this.hudVisible);
  }

  toggleDebugPanel(): void {
    this.tools?.panel.toggle();
  }

  /** Runs the self-check now and shows its report. */
  showSelfTest(): void {
    this.selfTest = runSelfCheck(this.engine!);
    this.showBench(formatReport(this.selfTest));
  }

  /** Starts the stepped benchmark; its report is shown at the end only when `show`. */
  startBench(show = true): void {
    const tools = this.tools;
    if (!tools || tools.bench.running) return;
    this.closeBench();
    this.showBenchReport = show;
    tools.bench.start(performance.now());
  }

  showBench(text: string): void {
    this.tools?.reports.show(text);
  }

  closeBench(): void {
    this.tools?.reports.close();
  }

  private finishBench(steps: BenchStep[]): void {
    this.tools?.idleBench?.finished();
    const text = formatBenchmarkReport({
      time: reportTime(new Date()),
      resolution: `${this.surface.w}x${this.surface.h}`,
      gpu: this.gpuName,
      textures: this.store.size,
      textureMb: this.store.vramBytes() / BYTES_PER_MB,
      loadMs: this.loadReport?.totalMs ?? 0,
      steps,
    });
    console.info(text);
    if (this.showBenchReport) this.showBench(text);
    invoke<string | null>("save_report", { text }).then(
      (path) => {
        if (typeof path === "string" && path !== "") console.info(`結果を書き出しました: ${path}`);
      },
      (error: unknown) => console.warn("結果の書き出しに失敗:", error),
    );
  }

  renderHud(timestamp: number): void {
    this.tools?.hud.render(timestamp, () => this.hudInput());
  }

  private hudInput(): HudInput {
    const engine = this.engine!;
    const { world } = engine;
    const { p50, p99 } = this.timer.percentiles();
    const stats = this.renderer.stats;
    const bench = this.tools?.bench;
    return {
      fps: this.timer.fps,
      p50,
      p99,
      cpuMs: this.cpuMs,
      drawCalls: stats.drawCalls,
      quads: stats.quads,
      textures: this.store.size,
      textureMb: this.store.vramBytes() / BYTES_PER_MB,
      gpu: this.gpuName,
      resolution: `${this.surface.w}×${this.surface.h}`,
      loadMs: this.loadReport?.totalMs ?? 0,
      source: HUD_SOURCE_LABELS[assetSource()],
      paused: this.paused,
      difficulty: world.difficultyLabel(world.difficultyId),
      hand: world.hand,
      locked: world.isLocked,
      gauges: world.gaugeSnapshot(),
      states: world.stateSnapshot(),
      status: engine.statusLine,
      events: world.events.slice(-HUD_EVENTS).reverse().map((event) => `${event.kind}: ${event.message}`),
      findings: this.issues.length,
      selfTest: { passed: this.selfTest.filter((result) => result.pass).length, total: this.selfTest.length },
      benchProgress: bench?.running ? bench.progress() : null,
      alignment: engine.aligning ? alignmentText(engine) : null,
    };
  }

  syncCursor(): void {
    if (!this.engine) return;
    const cursor = cursorCss(this.engine.cursor);
    if (cursor === this.cursorShown) return;
    this.cursorShown = cursor;
    this.canvas.style.cursor = cursor;
  }

  applyFullscreen(on: boolean): Promise<void> {
    return setFullscreenWindow(on);
  }

  applyQuit(): Promise<void> {
    return closeGameWindow();
  }

  /**
   * Carries out the engine's requests to the window. Besides every frame, this runs right after each
   * pointer event: browsers grant full screen and new tabs only while a user's gesture is handled.
   */
  private takeWindowRequests(): void {
    const engine = this.engine!;
    const fullscreen = engine.takeFullscreenRequest();
    if (fullscreen !== null) void this.applyFullscreen(fullscreen);
    if (engine.takeQuitRequest()) void this.applyQuit();
    const url = engine.takeOpenUrlRequest();
    if (url !== null) void openUrl(url);
  }

  /** The engine's `reset`: the running scene from its start, without its entry effects. */
  restart(): void {
    this.engine?.reset();
  }

  frame(timestamp: number): void {
    const engine = this.engine!;
    try {
      this.frames++;
      // For the start-up benchmark, which compares the studio's start with the player's.
      if (this.frames === 1) performance.mark("player:first-frame");
      const dt = this.timer.sinceLast(timestamp);
      if (!this.paused) engine.update(dt);
      this.syncCursor();
      this.tools?.panel.refresh();
      const sceneId = engine.takeSceneRequest();
      // A request that arrives while pictures for the previous one still load is dropped.
      if (sceneId !== null && !this.switching) void this.switchScene(sceneId);
      this.takeWindowRequests();
      const bench = this.tools?.bench;
      if (bench && this.tools?.idleBench?.due(performance.now(), bench.running)) this.startBench(false);
      // Each benchmark level draws the whole frame that many times, so the drawing work really grows with
      // it; a frame the same as the last one would otherwise not be drawn at all.
      const repeats = bench?.running ? bench.level : 1;
      let drawCalls = 0;
      let drawn = false;
      const started = performance.now();
      for (let i = 0; i < repeats; i++) {
        if (bench?.running) this.renderer.invalidate();
        engine.render(this.renderer, this.surface);
        drawCalls += this.renderer.stats.drawCalls;
        drawn ||= this.renderer.presented;
      }
      this.timer.tick(timestamp, drawn);
      if (drawn) this.firstFrameMs ??= performance.now();
      // The time of the last drawing stays what the HUD shows while frames are kept.
      if (drawn) this.cpuMs = performance.now() - started;
      if (bench?.running) bench.sample(timestamp, dt, this.cpuMs, drawCalls, this.renderer.stats.quads);
      if (this.hudVisible) this.renderHud(timestamp);
    } catch (error) {
      // The engine does not throw during a frame; should it ever, the game keeps running.
      warnOnce(`フレームの処理に失敗しました: ${String(error)}`, error);
    }
    if (this.pacer.afterFrame(this.renderer.presented) === "next") {
      requestAnimationFrame((next) => this.frame(next));
    } else {
      this.stillTimer = setTimeout(() => {
        this.stillTimer = null;
        requestAnimationFrame((next) => this.frame(next));
      }, STILL_TICK_MS);
    }
  }

  /** Brings the next frame now when a still screen is waiting for it. */
  wake(): void {
    this.pacer.wake();
    if (this.stillTimer === null) return;
    clearTimeout(this.stillTimer);
    this.stillTimer = null;
    requestAnimationFrame((next) => this.frame(next));
  }

  /**
   * Frees the pictures the next scene does not use, loads those it lacks and enters it. A picture that
   * fails to load does not strand the game: the scene is entered without it, the error goes to the
   * status line and the console, and the next request switches again.
   */
  async switchScene(id: string): Promise<void> {
    const engine = this.engine!;
    const scene = this.loaded?.scenes.find((candidate) => candidate.id === id);
    if (!scene) {
      console.warn(`シーン "${id}" が見つかりません`);
      return;
    }
    this.switching = true;
    const started = performance.now();
    let failure: unknown = null;
    let count = 0;
    let freed = 0;
    try {
      freed = this.store.unloadExcept(scene.assetScenes);
      const missing = this.manifest.filter((record) => inLoadingSet(record, scene.assetScenes) && !this.store.get(record.id));
      count = missing.length;
      await this.store.load(missing);
    } catch (error) {
      failure = error;
    }
    try {
      engine.setScene(scene);
      if (failure !== null) {
        engine.lastOutcome = failure instanceof Error ? failure.message : String(failure);
        console.error(failure);
      }
      const ms = Math.round(performance.now() - started);
      console.info(`シーン遷移 ${id}: ${ms}ms （読み込み ${count}枚 / 解放 ${(freed / BYTES_PER_MB).toFixed(1)}MB）`);
    } finally {
      this.switching = false;
    }
  }
}
