import type {
  AssetId,
  Button,
  ButtonAction,
  ConfirmLook,
  GrantEntry,
  Group,
  Hotspot,
  HotspotShape,
  Layer,
  PresetEntry,
  Rect,
  Size,
  Slider,
  UiAction,
  WindowDoc,
} from "../content/types";
import type { RunOutcome } from "../sim/ActionRunner";
import type { HeadlessGame } from "../sim/HeadlessGame";
import type { RandomSource } from "../sim/random";
import type { FadePhase } from "./blackFade";
import type { DialogContext } from "./dialogLayout";
import type { EditSelection } from "./editing/EditSelection";
import type { FrozenButton } from "./frozenButton";
import type { GestureEvent, GestureTracker } from "./GestureTracker";
import type { CommandRow, Hit, SliderRef } from "./hitTypes";
import type { EngineAudio, PictureSource, TextSource } from "./hostParts";
import type { Point } from "./layout/anchoredRect";
import type { GaugeRect } from "./layout/gaugeRects";
import type { GroupLayout } from "./layout/groupLayout";
import type { LayoutSources } from "./layout/layoutSources";
import type { ScreenFit } from "./layout/screenFit";
import type { ViewContent, ViewSelection } from "./layout/ViewSelection";
import type { CanvasFit, WindowFit } from "./layout/windowFit";
import type { Overlay } from "./overlay";
import type { PassingRemark } from "./passingRemark";
import type { RasterizedText } from "./TextRasterizer";
import type { Slot, UILayout } from "./uiLayout";

export type HoverButtonType = ButtonAction["type"];

/** The auto speed a window's slider shows and sets. */
export interface AutoSpeedFactors {
  factor(window: WindowDoc): number | undefined;
  setFactor(window: WindowDoc, value: number): void;
}

/**
 * Everything of a running engine that its modules (drawing, input dispatch, UI actions, panels, editing,
 * auto-repeat, hit testing) may read or change, without the engine itself: each module takes a `Pick`
 * of it, read-only where it only reads, so that its signature says what it uses, and the `Engine`,
 * which implements it, stays the only place that knows them all.
 */
export interface EngineState extends Pick<HeadlessGame, "project" | "scene" | "world" | "actions" | "availableCommands">, LayoutSources {
  // ----- parts -----
  readonly gestures: GestureTracker;
  readonly audio: EngineAudio;
  readonly textureStore: PictureSource;
  readonly text: TextSource;
  white: WebGLTexture | null;
  /** The colour around the virtual screen, red, green and blue from 0 to 1. */
  letterbox: readonly [number, number, number];
  readonly clock: () => number;
  readonly random: RandomSource;
  readonly autoRepeat: AutoSpeedFactors;
  readonly views: ViewSelection;

  // ----- play, fade and requests -----
  readonly playing: boolean;
  readonly dialogueActive: boolean;
  readonly inputBlocked: boolean;
  readonly uiOpen: boolean;
  readonly sceneChangeUnderWay: boolean;
  fadeAlpha: number;
  fadePhase: FadePhase;
  fadeOutMs: number;
  pendingSceneId: string | null;
  pendingSkipOnEnter: boolean;
  uiSceneRequest: string | null;
  pendingSceneSet: PresetEntry[];
  pendingSceneGrant: GrantEntry[];
  pendingFullscreen: boolean | null;
  pendingOpenUrl: string | null;
  quitDelayMs: number | null;
  trialEndCountdown: number | null;
  frozenButtons: Map<string, FrozenButton> | null;

  // ----- look -----
  tint: [number, number, number];
  tintEnabled: boolean;
  tintHue: number;
  brightness: number;

  // ----- dialogs and popups -----
  overlays: Overlay[];
  openPopups: string[];
  pendingConfirm: UiAction | null;
  pendingConfirmMessage: string | null;
  popupFade: number;
  overlayFade: number;
  readonly overlay: Overlay | null;
  readonly activePopup: WindowDoc | null;
  readonly confirmDef: ConfirmLook;
  commandsOpen: boolean;

  // ----- pointer -----
  draggingSlider: SliderRef | null;
  draggingUi: Slot | null;
  gestureWin: string | null;
  hoverHotspot: Hotspot | null;
  hoverButton: string | null;
  hoverButtonType: HoverButtonType | null;
  hoverButtonCommon: boolean;
  hoverButtonLockSafe: boolean;
  pressedButton: string | null;
  hoverCommand: string | null;
  hoverUi: string | null;
  commandRects: CommandRow[];

  // ----- passing remarks, edit support, status -----
  readonly vapors: Map<number, PassingRemark>;
  readonly selected: EditSelection | null;
  readonly showHotspots: boolean;
  readonly showHiddenWindows: boolean;
  readonly grid: { size: number } | null;
  readonly aligning: boolean;
  alignTarget: number;
  readonly nudges: Map<string, Point>;
  readonly sceneTitles: ReadonlyMap<string, string>;
  lastOutcome: string;

  // ----- layout answers -----
  screenFit(viewport: Size): ScreenFit;
  screenArea(viewport: Size): ScreenFit;
  toVirtual(x: number, y: number, viewport: Size): Point;
  windowFit(window: WindowDoc, viewport: Size): WindowFit;
  windowFitVirtual(window: WindowDoc): CanvasFit;
  shownWindows(): WindowDoc[];
  visibleWindows(): WindowDoc[];
  openPopupWindows(): WindowDoc[];
  windowById(id: string): WindowDoc | undefined;
  isCommonWindow(window: WindowDoc): boolean;
  isWindowVisible(window: WindowDoc): boolean;
  viewIndex(window: WindowDoc): number;
  activeView(window: WindowDoc): ViewContent;
  layerBox(layer: Layer, index: number, canvas: Size, view: ViewContent): Rect | null;
  layerTexture(layer: Layer): RasterizedText | undefined;
  groupOf(item: { group?: string }, view: ViewContent): Group | undefined;
  groupLayout(view: ViewContent, group: Group, canvas: Size): GroupLayout;
  groupFrame(view: ViewContent, group: Group, canvas: Size): Rect;
  buttonRect(window: WindowDoc, button: Button, view?: ViewContent): Rect | null;
  hotspotShape(window: WindowDoc, hotspot: Hotspot): HotspotShape;
  gaugeRects(viewport: Size): GaugeRect[];
  pictureSize(assetId: AssetId): Size | undefined;
  selectionRect(viewport: Size): Rect | null;
  selectedCircle(viewport: Size): { cx: number; cy: number; r: number } | null;

  // ----- buttons, sliders, panels -----
  isButtonEnabled(button: Button): boolean;
  buttonLabel(window: WindowDoc, button: Button): string;
  isAutoOn(windowId: string, track?: string): boolean;
  isAutoFast(windowId: string): boolean;
  sliderValue(slider: Slider, window: WindowDoc): number;
  setSliderValue(slider: Slider, value: number, window: WindowDoc): void;
  popupDefById(id: string): WindowDoc | undefined;
  layoutOf(entry: Overlay): UILayout | null;
  overlayLayout(): UILayout | null;
  dialogContext(): DialogContext;

  // ----- what input and UI actions set off -----
  fire(actionId: string, origin: string, holdMs?: number, dragCount?: number, ignoreLock?: boolean, noTouch?: boolean): RunOutcome;
  fireGesture(event: GestureEvent, origin: string): void;
  cancelGesture(): void;
  reset(): void;
  handReset(): void;
  captureButtonFreeze(): void;
  tryVaporSerifu(trigger: "click" | "stroke"): void;
  applyMuteSettings(): void;
  applyTint(): void;
  openDialog(id: string): void;
  closeOverlay(): void;
  closeAllOverlays(): void;
  openPopup(id: string, viewId?: string): void;
  closePopup(): void;
  closeAllPopups(): void;
  runUIAction(action: UiAction, confirmed?: boolean): void;
  applyUIHit(slot: Slot, vx: number): void;
  resolveConfirm(action: UiAction, fallbackName: string): UiAction;
  pressButton(window: WindowDoc, button: Button): void;
  runCommand(commandId: string): void;
  cycleView(windowId: string): void;
  toggleAuto(windowId: string, track: string, action: string | undefined, flag: string | undefined): void;
  setAuto(windowId: string, on: boolean, track: string, action: string | undefined, flag: string | undefined): void;
  toggleSpeed(windowId: string): void;
  autoSpeedStep(windowId: string, delta: number, cooldownMs: number, factor?: number, set?: number, cooldownFlag?: string): void;

  // ----- hit testing -----
  hitAt(x: number, y: number, viewport: Size): Hit | null;
  findButtonIn(window: WindowDoc, point: Point): Button | null;
  findSliderIn(window: WindowDoc, point: Point): Slider | null;
  sliderAtScreen(x: number, y: number, viewport: Size): SliderRef | null;
  findCommandAt(x: number, y: number): string | null;
}
