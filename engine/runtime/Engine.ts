import type {
  AssetId,
  Button,
  Condition,
  GrantEntry,
  Group,
  Hotspot,
  HotspotShape,
  Layer,
  PresetEntry,
  ProjectDoc,
  Rect,
  SceneDoc,
  Size,
  Slider,
  UiAction,
  WindowDoc,
} from "../content/types";
import type { RunOutcome } from "../sim/ActionRunner";
import { labelOr } from "../sim/definitions";
import { HeadlessGame } from "../sim/HeadlessGame";
import { isFiniteNumber, isRecord, type JsonRecord } from "../sim/jsonValues";
import { shapeProject, shapeScene } from "../content/shapeDocuments";
import type { RandomSource } from "../sim/random";
import type { PlayObserver } from "./PlayObserver";
import { AudioMixer } from "./AudioMixer";
import type { EditSelection } from "./editing/EditSelection";
import type { EngineState, HoverButtonType } from "./EngineState";
import type { EngineAudio, PictureSource, SpriteBatch, TextSource } from "./hostParts";
import type { PassingRemark } from "./passingRemark";
import { AutoRepeat, autoSliderOf } from "./autoRepeat";
import { advanceFade, fadeMsFor, type FadePhase } from "./blackFade";
import { captureButtonFreeze, type FrozenButton } from "./buttonFreeze";
import { buttonLabel, isButtonEnabled, isButtonVisible } from "./buttonState";
import { cursorName, type CursorName } from "./cursor";
import type { DialogContext } from "./dialogLayout";
import { applyExpGrant } from "./experienceGrant";
import { GestureTracker, type GestureEvent } from "./GestureTracker";
import {
  findButtonIn,
  findCommandAt,
  findHotspotIn,
  findSliderIn,
  hitAt,
  sliderAtScreen,
  toCanvas,
  type CanvasPoint,
  type CommandRow,
  type Hit,
  type SliderRef,
} from "./hitTest";
import { pointerDown, pointerMove, pointerMoveHover, pointerUp, pressButton, runCommand } from "./inputDispatch";
import type { Point } from "./layout/anchoredRect";
import { listOf, sizeOf } from "./layout/documentValues";
import { defaultGaugeRect, gaugeRects, type GaugeRect } from "./layout/gaugeRects";
import { groupFrame, groupLayout, groupOf, type GroupLayout } from "./layout/groupLayout";
import { buttonRect, hotspotShape, layerBox } from "./layout/itemBoxes";
import { layerTextStyle, layerTextValue } from "./layout/layerText";
import { naturalOf, nudgeKey, variantIndex, type NaturalSize } from "./layout/layerVariant";
import { screenFit, toVirtual, type ScreenFit } from "./layout/screenFit";
import { ViewSelection, type ViewContent } from "./layout/ViewSelection";
import {
  allWindows,
  isCommonWindow,
  isWindowVisible,
  shownWindows,
  visibleWindows,
  windowById,
} from "./layout/windowLists";
import { rectFraction, windowFit, windowFitVirtual, type CanvasFit, type WindowFit } from "./layout/windowFit";
import { withSymbolFallback } from "./symbolFonts";
import type { RasterizedText } from "./TextRasterizer";
import type { Slot, UILayout } from "./uiLayout";
import {
  advancePanelFades,
  closeAllOverlays,
  closeAllPopups,
  closeOverlay,
  closePopup,
  dialogContextOf,
  layoutOf,
  openConfirmPreview,
  openDialog,
  openPopup,
  overlayPanelContains,
  popupDefById,
  type Overlay,
} from "./uiPanels";
import { applyTint, applyUIHit, raiseConfirm, resolveConfirm, runUIAction } from "./uiActions";
import { drawFrame } from "./drawing/drawFrame";
import { tryVaporSerifu, type RemarkTrigger } from "./passingRemarks";
import { setSliderValue, sliderValue } from "./sliderValue";
import {
  alignableLayers,
  alignSelection,
  cycleAlignTarget,
  cycleAlignVariant,
  nudgeAlign,
  type AlignableLayer,
  type AlignSelection,
} from "./editing/alignment";
import { dumpAlignment } from "./editing/alignmentDump";
import { pickAllAt, pickAnyAt, pickScreenAt, type EditPick, type GaugePick, type PointPicks } from "./editing/picks";
import { selectedCircle, selectionRect, type SurfaceCircle } from "./editing/selectionRect";

export type { EngineAudio, PictureSource, SpriteBatch, TextSource } from "./hostParts";
export type { EditSelection } from "./editing/EditSelection";
export type { PassingRemark } from "./passingRemark";
export type { HoverButtonType } from "./EngineState";

export interface EngineOptions {
  /** The sound output; a mixer of the engine's own (silent until the host loads sounds) when absent. */
  audio?: EngineAudio;
  /** The page's monotonic clock in milliseconds, read for presses and holds. */
  clock?: () => number;
  random?: RandomSource;
}


const STATUS_HAND_RESET = "手のリセット — 手を離した";
const STATUS_LOCKED = "操作不可（演出中）";
const DEFAULT_TRIAL_DELAY_MS = 1800;
const DEFAULT_TRIAL_FADE_OUT_MS = 500;

/**
 * Runs one game for a host page: scene entry and change with their black fades, the per-frame update,
 * requests to the host, the dialogue hooks, the status line, pointer input and the layout answers that
 * drawing, input and the studio share. It never loads files and never throws during a frame.
 */
export class Engine extends HeadlessGame implements EngineState {
  // ----- parts -----
  readonly gestures: GestureTracker;
  readonly audio: EngineAudio;
  readonly textureStore: PictureSource;
  readonly text: TextSource;
  /** 1×1 opaque white, made by the drawing on its first frame; every plain-colour rectangle uses it. */
  white: WebGLTexture | null = null;
  /** Black around the game, as a player shows it; the studio sets its stage's backdrop. */
  letterbox: readonly [number, number, number] = [0, 0, 0];
  readonly clock: () => number;
  readonly random: RandomSource;

  // ----- play -----
  private playingValue = true;
  /** The scene whose entry has run; cleared to make the next update enter the scene again. */
  enteredSceneId: string | null = null;
  pendingOnEnter: readonly unknown[] | null = null;
  sceneEnterOverBlack = false;
  pendingSkipOnEnter = false;

  // ----- black fade -----
  fadeAlpha = 0;
  fadePhase: FadePhase = "idle";
  lastFadePhase: FadePhase = "idle";
  fadeInMs = 0;
  fadeOutMs = 0;
  pendingSceneId: string | null = null;
  sceneFadeOutOverrideMs: number | null = null;

  // ----- requests to the host -----
  uiSceneRequest: string | null = null;
  pendingSceneSet: PresetEntry[] = [];
  pendingSceneGrant: GrantEntry[] = [];
  pendingFullscreen: boolean | null = null;
  pendingQuit = false;
  pendingOpenUrl: string | null = null;
  quitDelayMs: number | null = null;
  trialEndCountdown: number | null = null;

  // ----- dialogue -----
  /** Button id → its look when the dialogue began; while set, visibility and labels read from it. */
  frozenButtons: Map<string, FrozenButton> | null = null;
  dialogueIndicatorOffAt: number | null = null;

  // ----- look -----
  tint: [number, number, number] = [1, 1, 1];
  tintEnabled = false;
  tintHue = 0.5;
  brightness = 0.5;

  // ----- dialogs and popups -----
  /** Dialog and confirmation panels, bottom to top. */
  overlays: Overlay[] = [];
  /** Ids of open popup windows in opening order. */
  openPopups: string[] = [];
  pendingConfirm: UiAction | null = null;
  pendingConfirmMessage: string | null = null;
  popupFade = 0;
  overlayFade = 0;

  // ----- auto-repeat, views, command list -----
  readonly autoRepeat = new AutoRepeat();
  readonly views = new ViewSelection();
  commandsOpen = false;

  // ----- pointer -----
  draggingSlider: SliderRef | null = null;
  /** The dialog slot being dragged (a volume or tint track). */
  draggingUi: Slot | null = null;
  gestureWin: string | null = null;
  hoverHotspot: Hotspot | null = null;
  hoverButton: string | null = null;
  hoverButtonType: HoverButtonType | null = null;
  hoverButtonCommon = false;
  hoverButtonLockSafe = false;
  pressedButton: string | null = null;
  hoverCommand: string | null = null;
  hoverUi: string | null = null;
  /** Rows of the command list as drawn in the last frame, in surface pixels; written by the drawing. */
  commandRects: CommandRow[] = [];

  // ----- passing remarks -----
  /** Speech-frame index → the remark showing there. */
  readonly vapors = new Map<number, PassingRemark>();

  // ----- edit support (set by the studio) -----
  selected: EditSelection | null = null;
  showHotspots = false;
  showHiddenWindows = false;
  grid: { size: number } | null = null;
  aligning = false;
  alignTarget = 0;
  /** Layer name + "#" + variant index → offset in canvas pixels. */
  readonly nudges = new Map<string, Point>();

  // ----- status -----
  sceneTitles = new Map<string, string>();
  lastOutcome = "";
  /** A host's view of the play; none in a game. */
  observer: PlayObserver | null = null;

  /**
   * Fails with the World's message when the difficulty (or the project's default) does not exist. The
   * host loads the sounds into `audio` afterwards and then calls `syncAudio`.
   */
  constructor(
    project: ProjectDoc,
    scene: SceneDoc,
    textureStore: PictureSource,
    text: TextSource,
    difficultyId?: string,
    options: EngineOptions = {},
  ) {
    super(project, scene, difficultyId, options.random);
    this.textureStore = textureStore;
    this.text = text;
    this.clock = options.clock ?? (() => performance.now());
    this.random = options.random ?? Math.random;
    this.gestures = new GestureTracker(this.clock);
    this.audio = options.audio ?? new AudioMixer({ random: options.random });
    this.applyFont();
    this.actions.onDialogueStart = () => {
      // The press that led here is over: its moves and its release must not act on the lines.
      this.cancelGesture();
      this.captureButtonFreeze();
      this.world.setFlag("f_dialogue_active", true);
      this.dialogueIndicatorOffAt = null;
    };
    this.actions.onDialogueEnd = () => {
      this.frozenButtons = null;
      // The lock the line speaks of ends with the dialogue.
      if (this.lastOutcome === STATUS_LOCKED) this.lastOutcome = "";
      this.dialogueIndicatorOffAt = this.world.time;
    };
    this.fadeInMs = fadeMsFor(project, scene);
  }

  // ----- read-only state ------------------------------------------------------------------------

  /** False while the studio edits: no updates, no fades, no ambience, scene requests taken at once. */
  get playing(): boolean {
    return this.playingValue;
  }

  set playing(value: boolean) {
    if (value === this.playingValue) return;
    this.playingValue = value;
    // Back in play the scene is entered again, with its on-enter list.
    if (value) this.enteredSceneId = null;
    this.syncAmbience();
  }

  get dialogueActive(): boolean {
    return this.actions.dialogueActive;
  }

  /** A dialogue runs or a talk is about to start. */
  get sceneBusy(): boolean {
    return this.actions.dialogueActive || this.actions.talkStarting;
  }

  /** Ordinary action buttons do nothing: the world is locked, a dialogue runs, or a talk is about to start. */
  get inputBlocked(): boolean {
    return this.world.isLocked || this.sceneBusy;
  }

  get statusLine(): string {
    return this.lastOutcome;
  }

  get cursor(): CursorName {
    return cursorName(this);
  }

  /**
   * A scene change is on its way: a scene is pending, the UI or an effect asked for one, or the veil is
   * rising. An effect's request waits in the runner until the host takes it after the update.
   */
  get sceneChangeUnderWay(): boolean {
    return (
      this.pendingSceneId !== null || this.uiSceneRequest !== null || this.actions.pendingScene !== null || this.fadePhase === "out"
    );
  }

  // ----- frame ----------------------------------------------------------------------------------

  /** Advances one frame of `dtMs` milliseconds. */
  update(dtMs: number): void {
    const dt = isFiniteNumber(dtMs) && dtMs > 0 ? dtMs : 0;
    if (this.quitDelayMs !== null) {
      this.quitDelayMs -= dt;
      if (this.quitDelayMs <= 0) {
        this.quitDelayMs = null;
        this.pendingQuit = true;
      }
    }
    advanceFade(this, dt, this.playing, this.actions.dialogueActive);
    if (this.fadePhase === "in" && this.lastFadePhase !== "in" && this.scene.clearBubblesOnFadeIn === true) {
      this.actions.clearBubbles();
    }
    this.lastFadePhase = this.fadePhase;
    // While the studio edits, time stands still.
    if (!this.playing) return;
    this.enterSceneIfNew();
    this.maybeRunSceneEnter();
    advancePanelFades(this, dt);
    if (this.uiOpen) return;

    for (const event of this.gestures.tick(this.clock())) this.fireGesture(event, this.gestureWin ?? "");
    const changing = this.sceneChangeUnderWay;
    this.updateAutos(dt);
    this.updateSpeedCooldownFlags();
    this.world.update(dt);
    this.actions.update();
    this.updateTrialEnd(dt);
    if (this.dialogueIndicatorOffAt !== null && this.world.time >= this.dialogueIndicatorOffAt) {
      this.dialogueIndicatorOffAt = null;
      this.world.setFlag("f_dialogue_active", false);
    }
    if (!changing) this.drainAutoRequests(this.autoRepeat.firstWindowId() ?? listOf(this.scene.windows)[0]?.id ?? "");
    this.dropExpiredRemarks();
    const se = this.actions.takeSe();
    const chain = this.actions.takeSeChain();
    // A change requested during this update silences what the same update raised.
    if (changing || this.sceneChangeUnderWay) return;
    if (se !== null) this.audio.play(se, 1, "se");
    if (chain !== null) this.audio.playChain(chain, 1);
  }

  /** Draws the frame on a surface of `viewport` device pixels. */
  render(batcher: SpriteBatch, viewport: Size): void {
    drawFrame(this, batcher, viewport);
  }

  private enterSceneIfNew(): void {
    if (this.scene.id === this.enteredSceneId) return;
    this.enteredSceneId = this.scene.id;
    const skip = this.pendingSkipOnEnter;
    this.pendingSkipOnEnter = false;
    const onEnter = listOf(this.scene.onEnter);
    this.pendingOnEnter = !skip && onEnter.length > 0 ? onEnter : null;
    this.sceneEnterOverBlack = !skip && this.scene.onEnterOverBlack === true;
    this.vapors.clear();
    this.actions.cancelDialogue();
  }

  /** Runs the pending on-enter list: at once over black, else once the fade-in has cleared the veil. */
  maybeRunSceneEnter(): void {
    const effects = this.pendingOnEnter;
    if (!this.playing || effects === null) return;
    if (this.sceneEnterOverBlack) {
      this.fadeAlpha = 1;
      this.fadePhase = "hold";
    } else if (this.fadePhase !== "idle" || this.fadeAlpha > 0) {
      return;
    }
    this.pendingOnEnter = null;
    this.actions.runEffects(effects);
  }

  private updateTrialEnd(dt: number): void {
    const trigger = this.project.trialEndTrigger;
    if (this.project.trialMode !== true || !isRecord(trigger)) return;
    const { flag, scene } = trigger;
    if (typeof flag !== "string" || typeof scene !== "string") return;
    if (this.pendingSceneId !== null || this.fadePhase === "out") return;
    if (this.trialEndCountdown !== null) {
      this.trialEndCountdown -= dt;
      if (this.trialEndCountdown > 0) return;
      this.trialEndCountdown = null;
      this.requestTrialEnd(scene, trigger.fadeOutMs);
    } else if (this.world.flag(flag)) {
      const delay = isFiniteNumber(trigger.delayMs) ? trigger.delayMs : DEFAULT_TRIAL_DELAY_MS;
      if (delay > 0) this.trialEndCountdown = delay;
      else this.requestTrialEnd(scene, trigger.fadeOutMs);
    }
  }

  private requestTrialEnd(sceneId: string, fadeOutMs: unknown): void {
    this.sceneFadeOutOverrideMs = isFiniteNumber(fadeOutMs) ? fadeOutMs : DEFAULT_TRIAL_FADE_OUT_MS;
    this.uiSceneRequest = sceneId;
  }

  // ----- requests to the host -------------------------------------------------------------------

  /** Called by the host every frame; drives the fade-out before a change and returns the scene to switch to. */
  takeSceneRequest(): string | null {
    const request = this.uiSceneRequest ?? this.actions.takeSceneRequest();
    this.uiSceneRequest = null;
    if (!this.playing) return request;
    if (request !== null) {
      this.audio.stopSe();
      const override = this.sceneFadeOutOverrideMs;
      this.sceneFadeOutOverrideMs = null;
      const fadeMs = override ?? fadeMsFor(this.project, this.scene);
      if (fadeMs <= 0) return request;
      this.pendingSceneId = request;
      // The veil keeps its alpha, so a newer request during a fade-out continues from where it is.
      this.fadeOutMs = fadeMs;
      this.fadePhase = "out";
    }
    if (this.fadePhase === "out" && this.pendingSceneId !== null && this.fadeAlpha >= 1) {
      const pending = this.pendingSceneId;
      this.pendingSceneId = null;
      return pending;
    }
    return null;
  }

  takeFullscreenRequest(): boolean | null {
    const request = this.pendingFullscreen;
    this.pendingFullscreen = null;
    return request;
  }

  takeQuitRequest(): boolean {
    const request = this.pendingQuit;
    this.pendingQuit = false;
    return request;
  }

  takeOpenUrlRequest(): string | null {
    const request = this.pendingOpenUrl;
    this.pendingOpenUrl = null;
    return request;
  }

  /** Scene id → title, for "{name}" in confirmation texts. */
  setSceneTitles(titles: ReadonlyMap<string, string> | Record<string, string>): void {
    this.sceneTitles = titles instanceof Map ? new Map(titles) : new Map(Object.entries(titles));
  }

  // ----- scene change ---------------------------------------------------------------------------

  /** Makes another scene current; the host calls it once the scene's pictures are loaded. */
  override setScene(scene: SceneDoc): void {
    this.trialEndCountdown = null;
    super.setScene(scene);
    for (const grant of this.pendingSceneGrant) {
      if (isRecord(grant) && typeof grant.id === "string" && isFiniteNumber(grant.amount)) applyExpGrant(this.world, grant.id, grant.amount);
    }
    for (const entry of this.pendingSceneSet) {
      if (!isRecord(entry) || typeof entry.id !== "string") continue;
      if (typeof entry.value === "boolean") this.world.setFlag(entry.id, entry.value);
      else if (isFiniteNumber(entry.value)) this.world.presetState(entry.id, entry.value);
    }
    this.pendingSceneGrant = [];
    this.pendingSceneSet = [];
    this.clearPlayState();
    closeAllPopups(this);
    this.lastOutcome = `シーン: ${labelOr(scene.title, scene.id)}`;
    this.syncAudio();
    this.enteredSceneId = null;
    this.fadeInMs = fadeMsFor(this.project, scene);
    const overBlack = scene.onEnterOverBlack === true && listOf(scene.onEnter).length > 0;
    if (this.playing && !this.pendingSkipOnEnter && overBlack) {
      this.fadeAlpha = 1;
      this.fadePhase = "idle";
    } else if (this.playing && this.fadeInMs > 0) {
      this.fadeAlpha = 1;
      this.fadePhase = "in";
    } else {
      this.fadeAlpha = 0;
      this.fadePhase = "idle";
    }
  }

  /** What scene entry and `reset` both forget: freeze, remarks, autos, views, command list, confirmation, gesture. */
  private clearPlayState(): void {
    this.frozenButtons = null;
    this.vapors.clear();
    this.autoRepeat.clear();
    this.views.clear();
    this.commandsOpen = false;
    this.pendingConfirm = null;
    this.pendingConfirmMessage = null;
    this.draggingSlider = null;
    this.cancelGesture();
  }

  /** Ends the press without firing anything; a hand on the clay lets go, as on a release. */
  cancelGesture(): void {
    this.gestures.cancel();
    this.gestureWin = null;
    if (this.world.hand === "active") this.world.hand = "resting";
  }

  // ----- resets ---------------------------------------------------------------------------------

  /** Restarts the running scene; its on-enter list does not run again, dialogs and the fade stay. */
  override reset(): void {
    super.reset();
    this.clearPlayState();
    this.draggingUi = null;
    this.hoverHotspot = null;
    this.hoverButton = null;
    this.hoverButtonType = null;
    this.hoverCommand = null;
    this.hoverUi = null;
    this.pressedButton = null;
    closeAllPopups(this);
    this.lastOutcome = "";
  }

  override handReset(): void {
    this.cancelGesture();
    super.handReset();
    this.autoRepeat.switchAllOff();
    this.lastOutcome = STATUS_HAND_RESET;
  }

  /** Debug: moves the first level gauge's level by `delta` and sets its experience to match. */
  stepLevel(delta: number): void {
    for (const def of this.world.gaugeDefs.values()) {
      const level = def.level;
      if (!level) continue;
      const next = this.world.state(level.state) + delta;
      this.world.setState(level.state, next, true);
      const reached = this.world.state(level.state);
      const needs = level.needs;
      if (level.mode === "cumulative" && needs) {
        let sum = 0;
        for (let i = 0; i < reached; i++) {
          const need = needs[i];
          if (isFiniteNumber(need)) sum += need;
        }
        this.world.setGauge(def.id, Math.min(def.max, sum));
      } else {
        this.world.setGauge(def.id, def.min);
      }
      this.lastOutcome = `受け入れLv → ${reached}`;
      return;
    }
  }

  // ----- actions --------------------------------------------------------------------------------

  /** Runs an action for a button, a gesture or a command and writes the status line by its outcome. */
  fire(actionId: string, origin: string, holdMs = 0, dragCount = 0, ignoreLock = false, noTouch = false): RunOutcome {
    this.observer?.firing(actionId);
    this.world.params.holdMs = holdMs;
    this.world.params.dragCount = dragCount;
    const outcome = this.actions.run(actionId, origin, 0, !noTouch, ignoreLock);
    this.drainAutoRequests(origin);
    const action = this.actions.get(actionId);
    const label = action ? labelOr(action.label, action.id) : actionId;
    switch (outcome) {
      case "executed":
        this.lastOutcome = `実行: ${label}`;
        break;
      case "refused":
        this.lastOutcome = `拒否: ${label} — ${this.actions.lastRefusal}`;
        break;
      case "locked":
        this.lastOutcome = STATUS_LOCKED;
        break;
      case "unknown":
        this.lastOutcome = `不明なアクション: ${actionId}`;
        break;
    }
    this.observer?.fired(actionId, origin, outcome);
    return outcome;
  }

  // ----- audio ----------------------------------------------------------------------------------

  /** Mutes from the settings and the scene's ambience; the host calls it once the sounds are loaded. */
  syncAudio(): void {
    this.applyMuteSettings();
    this.syncAmbience();
  }

  /** Each of `muteAll`, `muteAmb`, `muteSE` mutes its channel when the project defines it and it is not 0. */
  applyMuteSettings(): void {
    const on = (id: string) => listOf(this.project.settings).some((setting) => setting.id === id) && this.world.setting(id) !== 0;
    this.audio.setMuteAll(on("muteAll"));
    this.audio.setMute("amb", on("muteAmb"));
    this.audio.setMute("se", on("muteSE"));
  }

  /** The scene's ambience, restarted from its beginning, while playing; silence otherwise. */
  syncAmbience(): void {
    const amb = this.scene.amb;
    if (this.playing && typeof amb === "string" && amb !== "") this.audio.playBgm(amb);
    else this.audio.stopBgm();
  }

  /** Makes the project's `meta.font` (with the symbol fonts inserted) the default font of every text. */
  applyFont(): void {
    const font = this.project.meta?.font;
    if (typeof font !== "string" || font === "") return;
    const stack = withSymbolFallback(font);
    if (stack === this.text.defaultFont) return;
    this.text.defaultFont = stack;
    this.text.clearCache();
  }

  /** Adds experience to a gauge as a scene change's grant does, levelling up as far as it reaches. */
  applyExpGrant(gaugeId: string, amount: number): void {
    applyExpGrant(this.world, gaugeId, amount);
  }

  /** Records the look of the scene's buttons; the dialogue hooks and presses during a dialogue call it. */
  captureButtonFreeze(): void {
    this.frozenButtons = captureButtonFreeze(this);
  }

  // ----- passing remarks ------------------------------------------------------------------------

  /** A passing remark may appear after a touch (`click`) or a completed auto stroke (`stroke`). */
  tryVaporSerifu(trigger: RemarkTrigger): void {
    tryVaporSerifu(this, trigger);
  }

  private dropExpiredRemarks(): void {
    if (this.vapors.size === 0) return;
    for (const [frame, remark] of this.vapors) if (this.world.time >= remark.until) this.vapors.delete(frame);
  }

  // ----- auto-repeat ----------------------------------------------------------------------------

  updateAutos(dt: number): void {
    this.autoRepeat.update(this, dt);
  }

  updateSpeedCooldownFlags(): void {
    this.autoRepeat.expireCooldownFlags(this.world);
  }

  /** Hands the runner's pending auto-repeat and speed requests over; `defaultWindow` serves those without a window. */
  drainAutoRequests(defaultWindow: string): void {
    this.autoRepeat.drainRequests(this, defaultWindow);
  }

  toggleAuto(windowId: string, track: string, action: string | undefined, flag: string | undefined): void {
    this.autoRepeat.setAuto(this, windowId, null, track, action, flag);
  }

  setAuto(windowId: string, on: boolean, track: string, action: string | undefined, flag: string | undefined): void {
    this.autoRepeat.setAuto(this, windowId, on, track, action, flag);
  }

  toggleSpeed(windowId: string): void {
    this.autoRepeat.toggleSpeed(this, windowId);
  }

  autoSpeedStep(windowId: string, delta: number, cooldownMs: number, factor?: number, set?: number, cooldownFlag?: string): void {
    this.autoRepeat.speedStep(this, windowId, { delta, cooldownMs, factor, set, cooldownFlag });
  }

  isAutoOn(windowId: string, track = ""): boolean {
    return this.autoRepeat.isOn(windowId, track);
  }

  isAutoFast(windowId: string): boolean {
    return this.autoRepeat.isFast(windowId);
  }

  autoInterval(window: WindowDoc): number {
    return this.autoRepeat.autoInterval(window);
  }

  autoSpeedGaugeScale(window: WindowDoc): number {
    return this.autoRepeat.autoSpeedGaugeScale(window);
  }

  autoSpeedFraction(window: WindowDoc): number {
    return this.autoRepeat.autoSpeedFraction(window);
  }

  seVolumeForSpeed(window: WindowDoc): number {
    return this.autoRepeat.seVolumeForSpeed(window);
  }

  autoSliderOf(window: WindowDoc): Slider | undefined {
    return autoSliderOf(window);
  }

  /** The value a slider shows: the volume, tint, brightness, auto speed or parameter it edits. */
  sliderValue(slider: Slider, window: WindowDoc): number {
    return sliderValue(this, slider, window);
  }

  setSliderValue(slider: Slider, value: number, window: WindowDoc): void {
    setSliderValue(this, slider, value, window);
  }

  // ----- dialogs, popups, UI actions ------------------------------------------------------------

  /** Any dialog, confirmation or popup is open: the game is paused and presses go to the panels. */
  get uiOpen(): boolean {
    return this.overlays.length > 0 || this.activePopup !== null;
  }

  /** The top dialog or confirmation. */
  get overlay(): Overlay | null {
    return this.overlays.at(-1) ?? null;
  }

  topOverlay(): { kind: Overlay["kind"]; id?: string } | null {
    const top = this.overlay;
    if (!top) return null;
    return top.kind === "dialog" ? { kind: top.kind, id: top.id } : { kind: top.kind };
  }

  /** The top-most open popup window. */
  get activePopup(): WindowDoc | null {
    for (let i = this.openPopups.length - 1; i >= 0; i--) {
      const popup = popupDefById(this.project, this.openPopups[i]!);
      if (popup) return popup;
    }
    return null;
  }

  /** The open popups that name a popup window, in opening order. */
  openPopupWindows(): WindowDoc[] {
    return this.openPopups.flatMap((id) => popupDefById(this.project, id) ?? []);
  }

  popupDefById(id: string): WindowDoc | undefined {
    return popupDefById(this.project, id);
  }

  /** The project's `ui.confirm` look. */
  get confirmDef(): NonNullable<NonNullable<ProjectDoc["ui"]>["confirm"]> {
    const confirm = this.project.ui?.confirm;
    return isRecord(confirm) ? confirm : {};
  }

  openDialog(id: string): void {
    openDialog(this, id);
  }

  openConfirmPreview(message?: string): void {
    openConfirmPreview(this, message);
  }

  closeOverlay(): void {
    closeOverlay(this);
  }

  closeAllOverlays(): void {
    closeAllOverlays(this);
  }

  openPopup(id: string, viewId?: string): void {
    openPopup(this, id, viewId);
  }

  closePopup(): void {
    closePopup(this);
  }

  closeAllPopups(): void {
    closeAllPopups(this);
  }

  /** The pieces and slots of a panel in virtual pixels. */
  layoutOf(entry: Overlay): UILayout | null {
    return layoutOf(this, entry);
  }

  /** The top panel's pieces and slots; nothing without an overlay. */
  overlayLayout(): UILayout | null {
    const top = this.overlay;
    return top ? layoutOf(this, top) : null;
  }

  overlayPanelContains(vx: number, vy: number): boolean {
    return overlayPanelContains(this, vx, vy);
  }

  dialogContext(): DialogContext {
    return dialogContextOf(this);
  }

  runUIAction(action: UiAction, confirmed = false): void {
    runUIAction(this, action, confirmed);
  }

  applyUIHit(slot: Slot, vx: number): void {
    applyUIHit(this, slot, vx);
  }

  raiseConfirm(action: UiAction): void {
    raiseConfirm(this, action);
  }

  resolveConfirm(action: UiAction, fallbackName: string): UiAction {
    return resolveConfirm(this, action, fallbackName);
  }

  applyTint(): void {
    applyTint(this);
  }

  // ----- input ----------------------------------------------------------------------------------

  pointerDown(x: number, y: number, viewport: Size): void {
    pointerDown(this, x, y, viewport);
  }

  pointerMove(x: number, y: number, viewport: Size): void {
    pointerMove(this, x, y, viewport);
  }

  /** Also sent by the host when the pointer leaves the surface. */
  pointerUp(): void {
    pointerUp(this);
  }

  /** Refreshes only the hovered hotspot. */
  pointerMoveHover(x: number, y: number, viewport: Size): void {
    pointerMoveHover(this, x, y, viewport);
  }

  hitAt(x: number, y: number, viewport: Size): Hit | null {
    return hitAt(this, x, y, viewport);
  }

  toCanvas(x: number, y: number, viewport: Size): CanvasPoint | null {
    return toCanvas(this, x, y, viewport);
  }

  findButtonIn(window: WindowDoc, point: Point): Button | null {
    return findButtonIn(this, window, point);
  }

  findHotspotIn(window: WindowDoc, point: Point): Hotspot | null {
    return findHotspotIn(this, window, point);
  }

  findSliderIn(window: WindowDoc, point: Point): Slider | null {
    return findSliderIn(this, window, point);
  }

  sliderAtScreen(x: number, y: number, viewport: Size): SliderRef | null {
    return sliderAtScreen(this, x, y, viewport);
  }

  /** The command list row under a surface point, from the rows drawn last. */
  findCommandAt(x: number, y: number): string | null {
    return findCommandAt(this, x, y);
  }

  pressButton(window: WindowDoc, button: Button): void {
    pressButton(this, window, button);
  }

  runCommand(commandId: string): void {
    runCommand(this, commandId);
  }

  isButtonVisible(button: Button): boolean {
    return isButtonVisible(this, button);
  }

  isButtonEnabled(button: Button): boolean {
    return isButtonEnabled(this, button);
  }

  buttonLabel(window: WindowDoc, button: Button): string {
    return buttonLabel(this, window, button);
  }

  /** Fires a gesture event whose binding's `when` holds. */
  fireGesture(event: GestureEvent, origin: string): void {
    if (event.binding.when !== undefined && !this.world.test(event.binding.when)) return;
    this.observer?.gesture(event, origin);
    this.fire(event.actionId, origin, event.holdMs, event.dragCount);
    this.tryVaporSerifu("click");
  }

  // ----- edit support ---------------------------------------------------------------------------

  /** Takes edited documents in place of the running ones, keeping the values, the running line and the waits. */
  applyData(project: ProjectDoc, scene: SceneDoc): void {
    // Edited documents can hold anything; the engine gets them in the shape it relies on, as at load.
    project = shapeProject(project as unknown as JsonRecord).doc;
    scene = shapeScene(scene as unknown as JsonRecord, String(scene.id)).doc;
    this.project = project;
    this.scene = scene;
    this.applyFont();
    this.world.refreshDefs(project, scene);
    this.actions.load(scene, true);
  }

  assetSrcOf(assetId: AssetId): string | undefined {
    return this.textureStore.get(assetId)?.entry.src;
  }

  pickAllAt(point: CanvasPoint): EditPick[] {
    return pickAllAt(this, point);
  }

  pickAt(point: CanvasPoint): EditPick | null {
    return pickAllAt(this, point)[0] ?? null;
  }

  pickAnyAt(x: number, y: number, viewport: Size): PointPicks | null {
    return pickAnyAt(this, x, y, viewport);
  }

  pickScreenAt(x: number, y: number, viewport: Size): GaugePick | null {
    return pickScreenAt(this, x, y, viewport);
  }

  selectionRect(viewport: Size): Rect | null {
    return selectionRect(this, viewport);
  }

  selectedCircle(viewport: Size): SurfaceCircle | null {
    return selectedCircle(this, viewport);
  }

  alignableLayers(): AlignableLayer[] {
    return alignableLayers(this);
  }

  alignSelection(): AlignSelection | null {
    return alignSelection(this);
  }

  cycleAlignTarget(step: number): void {
    cycleAlignTarget(this, step);
  }

  cycleAlignVariant(step: number): void {
    cycleAlignVariant(this, step);
  }

  nudgeAlign(dx: number, dy: number): void {
    nudgeAlign(this, dx, dy);
  }

  /** The nudged variant lists of the scene's windows, as text to paste into the scene document. */
  dumpAlignment(): string {
    return dumpAlignment(listOf(this.scene.windows), this.nudges);
  }

  // ----- layout ---------------------------------------------------------------------------------

  screenFit(viewport: Size): ScreenFit {
    return screenFit(this.project.meta, viewport);
  }

  screenArea(viewport: Size): ScreenFit {
    return screenFit(this.project.meta, viewport);
  }

  toVirtual(x: number, y: number, viewport: Size): Point {
    return toVirtual(x, y, this.screenFit(viewport));
  }

  windowFit(window: WindowDoc, viewport: Size): WindowFit {
    return windowFit(window, this.project.meta, viewport);
  }

  windowFitVirtual(window: WindowDoc): CanvasFit {
    return windowFitVirtual(window, this.project.meta);
  }

  rectFraction(window: WindowDoc): Rect {
    return rectFraction(window, this.project.meta);
  }

  /** Scene windows, then the common ones unless hidden, then open popups: later is on top. */
  allWindows(): WindowDoc[] {
    return allWindows(this.scene, this.project, this.openPopupWindows());
  }

  visibleWindows(): WindowDoc[] {
    return visibleWindows(this.allWindows(), this.world);
  }

  shownWindows(): WindowDoc[] {
    return shownWindows(this.allWindows(), this.world, this.showHiddenWindows);
  }

  windowById(id: string): WindowDoc | undefined {
    return windowById(this.allWindows(), id);
  }

  isCommonWindow(window: WindowDoc): boolean {
    return isCommonWindow(this.project, window);
  }

  isWindowVisible(window: WindowDoc): boolean {
    return isWindowVisible(window, this.world);
  }

  viewIndex(window: WindowDoc): number {
    return this.views.viewIndex(window);
  }

  activeViewId(window: WindowDoc): string | undefined {
    return this.views.activeViewId(window);
  }

  activeView(window: WindowDoc): ViewContent {
    return this.views.activeView(window);
  }

  /** Moves a window with several views to its next one. */
  cycleView(windowId: string): void {
    const window = this.windowById(windowId);
    const view = window && this.views.cycleView(window);
    if (view) this.lastOutcome = `画角: ${view.title}`;
  }

  showViewForEdit(windowId: string, index: number): void {
    const window = this.windowById(windowId);
    if (window) this.views.showViewForEdit(window, index);
  }

  holds(condition: Condition | undefined): boolean {
    return this.world.test(condition);
  }

  variantIndex(layer: Layer): number {
    return variantIndex(layer, this.actions.active.face, this.world);
  }

  pictureSize(assetId: AssetId): Size | undefined {
    const entry = this.textureStore.get(assetId)?.entry;
    return entry ? { w: entry.w, h: entry.h } : undefined;
  }

  textSize(layer: Layer): Size | undefined {
    const texture = this.layerTexture(layer);
    return texture ? { w: texture.w, h: texture.h } : undefined;
  }

  nudge(layer: Layer, index: number): Point | undefined {
    // Every layer asks on every frame; building its key is most of the cost while nothing is nudged.
    return this.nudges.size === 0 ? undefined : this.nudges.get(nudgeKey(layer, index));
  }

  naturalOf(layer: Layer, index: number): NaturalSize | null {
    return naturalOf(layer, index, this);
  }

  /** A text layer's rasterized text; nothing for picture layers and empty texts. */
  layerTexture(layer: Layer): RasterizedText | undefined {
    if (!isRecord(layer.text)) return undefined;
    const value = layerTextValue(layer.text, this.pendingConfirmMessage, this.world);
    return value === "" ? undefined : this.text.get(value, layerTextStyle(layer.text));
  }

  layerBox(layer: Layer, index: number, canvas: Size, view: ViewContent): Rect | null {
    return layerBox(layer, index, canvas, view, this);
  }

  groupOf(item: { group?: string }, view: ViewContent): Group | undefined {
    return groupOf(item, view);
  }

  groupLayout(view: ViewContent, group: Group, canvas: Size): GroupLayout {
    return groupLayout(view, group, canvas, this);
  }

  groupFrame(view: ViewContent, group: Group, canvas: Size): Rect {
    return groupFrame(view, group, canvas, this);
  }

  buttonRect(window: WindowDoc, button: Button, view: ViewContent = this.activeView(window)): Rect | null {
    return buttonRect(button, sizeOf(window.canvas), view, this);
  }

  hotspotShape(window: WindowDoc, hotspot: Hotspot): HotspotShape {
    return hotspotShape(hotspot, sizeOf(window.canvas));
  }

  gaugeRects(viewport: Size): GaugeRect[] {
    return gaugeRects(this.project, this.scene, viewport);
  }

  /** The rounded virtual rectangle of a gauge's slot in the default column. */
  defaultGaugeRect(gaugeId: string): Rect {
    return defaultGaugeRect(this.project, this.scene, gaugeId);
  }
}
