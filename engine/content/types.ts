// Shapes of the documents of a game folder. Documents are plain JSON data: every key a reader may find
// absent is optional here, and readers apply the defaults where they use a value.

import type { ValidationIssue } from "./validation/issue";

/** Requirement record. Refined where conditions are evaluated; kept open here so that document types do not depend on it. */
export type Condition = { op: string; [key: string]: unknown };

/** Change record. Refined where effects are run; kept open here for the same reason as `Condition`. */
export type Effect = { type: string; [key: string]: unknown };

/** "#rrggbb", or for text colours also "rgba(r,g,b,a)". */
export type Color = string;

/** Manifest id of a picture: group, "/", name (for example "kiln/bg"). */
export type AssetId = string;

export type AnchorName =
  | "topleft"
  | "top"
  | "topright"
  | "left"
  | "center"
  | "right"
  | "bottomleft"
  | "bottom"
  | "bottomright";

export type Stretch = "x" | "y" | "both";

export type HandContact = "none" | "resting" | "active";

export type VolumeCategory = "master" | "se" | "amb";

export type TextAlign = "left" | "center" | "right";

export type BlendMode = "normal" | "add" | "multiply";

export type TailSide = "down" | "up" | "left" | "right";

export interface Rect {
  x: number;
  y: number;
  w: number;
  h: number;
}

export interface Size {
  w: number;
  h: number;
}

/** Keys shared by every rectangle that is placed against a parent. */
export interface AnchoredRectFields {
  anchor?: AnchorName;
  pivot?: AnchorName;
  stretch?: Stretch;
}

// ---------------------------------------------------------------------------------------------------
// Project document

export interface DialogueBoxLook {
  fill?: Color;
  border?: Color;
  text?: Color;
}

export interface ProjectDoc {
  formatVersion?: string;
  meta: Meta;
  startScene?: string;
  scenes: string[];
  defaultDifficulty: string;
  difficulties: Difficulty[];
  gauges: Gauge[];
  states: StateDef[];
  flags: FlagDef[];
  params?: ParamDef[];
  settings?: SettingDef[];
  audio?: Sound[];
  maxConcurrentSe?: number;
  uiClickSe?: string;
  buttonImage?: AssetId;
  confirmFrameImage?: AssetId;
  transitionMs?: number;
  popupFadeMs?: number;
  reactionDelayMs?: number;
  serifuSize?: number;
  serifuColor?: Color;
  serifuStroke?: Color;
  serifuBubble?: BubbleLook;
  /** Colours of the built-in dialogue box, drawn for speech when no bubble pictures are given. */
  dialogueBox?: DialogueBoxLook;
  serifuPlainOverBlack?: boolean;
  serifuAlign?: TextAlign;
  characters?: Speaker[];
  trialMode?: boolean;
  trialEndTrigger?: TrialEndTrigger;
  ui?: UiDoc;
}

export interface Meta {
  title: string;
  version?: string;
  virtualWidth: number;
  virtualHeight: number;
  font?: string;
  exeName?: string;
}

export interface Difficulty {
  id: string;
  label: string;
  gainScale: Record<string, number>;
  decayScale?: Record<string, number>;
}

export interface GaugeDecay {
  whenHand: HandContact;
  perSecond: number;
}

export interface GaugeOnMax {
  type: "none" | "unlockOnly" | "interrupt";
  seconds?: number;
  resetTo?: number;
  reaction?: string;
}

export interface Gauge extends AnchoredRectFields {
  id: string;
  label: string;
  min: number;
  max: number;
  initial: number;
  color?: Color;
  decay?: GaugeDecay[];
  thresholds?: Threshold[];
  onMax?: GaugeOnMax;
  levelMode?: "perLevel" | "cumulative";
  levelState?: string;
  levelNeeds?: number[];
  levelGates?: string[];
  levelEvenWidth?: boolean;
  visibleWhen?: Condition;
  rect?: Rect;
  baseImage?: AssetId;
  fillImage?: AssetId;
  frameImage?: AssetId;
  dividerImage?: AssetId;
}

export interface Threshold {
  at: number;
  label?: string;
  effects: Effect[];
  direction?: "up" | "down";
  once?: boolean;
}

export interface StateDef {
  id: string;
  label: string;
  type?: "stage" | "bool" | "number";
  initial: number;
  stages?: Stage[];
  reversible?: boolean;
  resetOnHandReset?: boolean;
}

export interface Stage {
  label: string;
  requires?: Condition;
  onEnter?: Effect[];
}

export interface FlagDef {
  id: string;
  label: string;
}

export interface ParamDef {
  id: string;
  label: string;
  min: number;
  max: number;
  initial: number;
  unit?: string;
}

export interface SettingDef {
  id: string;
  label: string;
  type: "toggle" | "number";
  min?: number;
  max?: number;
  initial: number;
  note?: string;
}

export interface Sound {
  id: string;
  category: "se" | "amb";
  src: string;
  volume?: number;
  pitchJitter?: number;
}

export interface Speaker {
  name: string;
  size?: number;
  color?: Color;
  stroke?: Color;
}

export interface BubbleLook {
  tl?: AssetId;
  tr?: AssetId;
  bl?: AssetId;
  br?: AssetId;
  top?: AssetId;
  bottom?: AssetId;
  left?: AssetId;
  right?: AssetId;
  center?: AssetId;
  tailDown?: AssetId;
  tailUp?: AssetId;
  tailLeft?: AssetId;
  tailRight?: AssetId;
  tailScale?: number;
  tailGap?: number;
  padX?: number;
  padY?: number;
  textDX?: number;
  textDY?: number;
  minW?: number;
  minH?: number;
  maxW?: number;
  maxH?: number;
  fixedSize?: boolean;
}

export interface TrialEndTrigger {
  flag?: string;
  scene?: string;
  delayMs?: number;
  fadeOutMs?: number;
}

export interface UiDoc {
  windows?: WindowDoc[];
  dialogs: DialogDoc[];
  confirm?: ConfirmLook;
  confirmPopup?: string;
}

export interface DialogDoc {
  id: string;
  title: string;
  width: number;
  controls: DialogControl[];
  dismissable?: boolean;
  buttonColumns?: number;
  closeLabel?: string;
  panelW?: number;
  panelH?: number;
  offsetX?: number;
  offsetY?: number;
  titleY?: number;
  titleAlign?: TextAlign;
  titleSize?: number;
  textSize?: number;
  buttonLabelSize?: number;
  bodyX?: number;
  bodyY?: number;
  buttonW?: number;
  buttonH?: number;
  buttonGap?: number;
  frameImage?: AssetId;
  buttonImage?: AssetId;
  titleIcon?: AssetId;
}

export type DialogControl =
  | { type: "text"; text: string }
  | { type: "volume"; label: string; category: VolumeCategory }
  | { type: "tint"; label: string }
  | { type: "difficulty"; label: string }
  | { type: "setting"; id: string; label?: string }
  | { type: "button"; label: string; action: UiAction; visibleWhen?: Condition };

export interface ConfirmLook {
  frameImage?: AssetId;
  buttonImage?: AssetId;
  yesLabel?: string;
  noLabel?: string;
  panelW?: number;
  panelH?: number;
  offsetX?: number;
  offsetY?: number;
  messageY?: number;
  messageSize?: number;
  buttonW?: number;
  buttonH?: number;
  buttonGap?: number;
  buttonBottom?: number;
  buttonLabelSize?: number;
}

// ---------------------------------------------------------------------------------------------------
// Scene document

export interface SceneDoc {
  id: string;
  title: string;
  enabledGauges: string[];
  assetScenes: string[];
  background?: SceneBackground;
  hideCommonUi?: boolean;
  windows: WindowDoc[];
  actions: ActionDoc[];
  reactions: ReactionDoc[];
  dialogues: DialogueDoc[];
  commands?: CommandDoc[];
  onEnter?: Effect[];
  onEnterOverBlack?: boolean;
  clearBubblesOnFadeIn?: boolean;
  transitionMs?: number;
  amb?: string;
  buttonImage?: AssetId;
  serifuWindow?: string;
  serifuFrames?: SpeechFrame[];
  serifuScale?: number;
  serifuColor?: Color;
  serifuStroke?: Color;
  serifuTail?: TailSide;
  serifuTailPos?: number;
  vaporSuppressWhen?: Condition;
  idleReset?: IdleReset;
  dialogueEndSet?: StateReset[];
}

export interface SceneBackground {
  color?: Color;
  image?: AssetId;
}

export interface WindowDoc extends AnchoredRectFields {
  id: string;
  title: string;
  rect: Rect;
  rectUnit?: "px";
  canvas: Size;
  background?: "none" | Color;
  frameImage?: AssetId;
  visibleWhen?: Condition;
  layers: Layer[];
  groups?: Group[];
  hotspots?: Hotspot[];
  buttons?: Button[];
  sliders?: Slider[];
  views?: View[];
  autoSpeed?: { slow?: number; fast?: number };
  strokeSeconds?: number;
  strokeSteps?: number;
  gaugeSpeedAtFast?: number;
  autoSeVolume?: { min?: number; max?: number };
  popup?: boolean;
  dismissable?: boolean;
}

export interface View {
  id: string;
  title: string;
  layers: Layer[];
  groups?: Group[];
  hotspots?: Hotspot[];
  buttons?: Button[];
}

/** A picture of a layer at one state value: an asset id, an asset shifted in canvas pixels, or nothing. */
export type LayerVariant = AssetId | { id: AssetId; x?: number; y?: number } | null;

export interface Layer {
  name: string;
  part?: string;
  variants: LayerVariant[];
  boundTo?: string;
  x: number;
  y: number;
  /** Which point of the picture sits at `x`, `y`. */
  align?: AnchorName;
  anchor?: AnchorName;
  stretch?: Stretch;
  w?: number;
  h?: number;
  scale?: number;
  sizeW?: number;
  sizeH?: number;
  opacity?: number;
  blend?: BlendMode;
  tintable?: boolean;
  visibleWhen?: Condition;
  group?: string;
  text?: TextDoc;
}

export interface TextDoc {
  value: string;
  size?: number;
  color?: Color;
  maxWidth?: number;
  strokeWidth?: number;
  strokeColor?: Color;
  align?: TextAlign;
  role?: "confirmMessage";
  state?: string;
  stateFormat?: "label";
}

export type Placement = "start" | "center" | "end";

export interface Group extends AnchoredRectFields {
  id: string;
  name: string;
  direction?: "row" | "column" | "none";
  spacing?: number;
  padding?: number;
  columns?: number;
  justify?: Placement;
  align?: Placement;
  x: number;
  y: number;
  w?: number;
  h?: number;
  visibleWhen?: Condition;
}

export type HotspotShape =
  | ({ type: "rect" } & Rect)
  | { type: "circle"; cx: number; cy: number; r: number }
  | { type: "poly"; points: [number, number][] };

export interface Hotspot extends AnchoredRectFields {
  id: string;
  label: string;
  shape: HotspotShape;
  cursor?: "touch" | "grab" | "default" | "disabled";
  enabledWhen?: Condition;
  bindings: Binding[];
}

interface BindingBase {
  action: string;
  when?: Condition;
}

export type Binding =
  | (BindingBase & { input: "tap" })
  | (BindingBase & { input: "hold"; ms: number; repeatMs?: number })
  | (BindingBase & { input: "drag"; dir: "up" | "down" | "left" | "right"; distance: number })
  | (BindingBase & { input: "stroke"; axis: "x" | "y"; distance: number });

export interface Button extends AnchoredRectFields {
  id: string;
  label: string;
  rect: Rect;
  group?: string;
  action: ButtonAction;
  visibleWhen?: Condition;
  enabledWhen?: Condition;
  disabledOpacity?: number;
  repeat?: "consume";
  dimOnUse?: boolean;
  usedOpacity?: number;
  lockSafe?: boolean;
  se?: string;
  buttonImage?: AssetId;
  labelAlt?: string;
  toggleWhen?: Condition;
  labelSize?: number;
  labelColor?: Color;
  labelAlign?: TextAlign;
  labelPad?: number;
  iconImage?: AssetId;
  iconSide?: "left" | "right" | "afterText";
  iconW?: number;
  iconH?: number;
  iconPad?: number;
}

export type ButtonAction =
  | { type: "action"; id: string }
  | { type: "ui"; action: UiAction }
  | { type: "toggleAuto"; track?: string; action?: string; flag?: string }
  | { type: "setAuto"; on: boolean; track?: string; action?: string; flag?: string }
  | {
      type: "autoSpeedStep";
      delta?: number;
      factor?: number;
      set?: number;
      cooldownMs?: number;
      cooldownFlag?: string;
    }
  | { type: "toggleSpeed" }
  | { type: "handReset" }
  | { type: "viewChange"; window?: string }
  | { type: "toggleCommands" };

/** A flag (boolean value) or a state (number value) set on entering a scene or showing a line. */
export interface PresetEntry {
  id: string;
  value: boolean | number;
}

export interface GrantEntry {
  id: string;
  amount: number;
}

export type UiAction =
  | { type: "openPopup"; id: string; view?: string }
  | { type: "closePopup" }
  | { type: "openDialog"; id: string }
  | { type: "closeDialog" }
  | { type: "setFullscreen"; on: boolean }
  | { type: "toggleSetting"; id: string }
  | { type: "setDifficulty"; id: string }
  | {
      type: "gotoScene";
      id: string;
      confirm?: string;
      set?: PresetEntry[];
      grant?: GrantEntry[];
      skipOnEnter?: boolean;
    }
  | { type: "gotoTitle"; confirm?: string }
  | { type: "quitApp"; confirm?: string }
  | { type: "openUrl"; url: string; confirm?: string }
  | { type: "confirmYes" }
  | { type: "confirmNo" };

export interface Slider {
  id: string;
  label?: string;
  rect: Rect;
  min: number;
  max: number;
  initial: number;
  param?: string;
  auto?: boolean;
  volume?: VolumeCategory;
  brightness?: boolean;
  tint?: boolean;
  view?: string;
  visibleWhen?: Condition;
  lockWhen?: Condition;
  trackImage?: AssetId;
  knobImage?: AssetId;
}

export interface CommandDoc {
  id: string;
  label: string;
  action: string;
  essential?: boolean;
  repeat?: "consume";
  unlockWhen?: Condition;
  toggleWhen?: Condition;
  labelAlt?: string;
  actionAlt?: string;
}

export interface ActionDoc {
  id: string;
  label: string;
  requires?: Condition;
  effects: Effect[];
  onRefused?: Effect[];
  firstTime?: { flag: string; reaction: string };
  forwardTo?: string;
  track?: string;
}

export interface ReactionDoc {
  id: string;
  label?: string;
  serifu?: { pick: string[]; ms?: number };
  face?: { pick: number[]; holdMs?: number };
  se?: { pick: string[]; order?: "random" | "random-distinct" | "sequence" | "chain" };
  lockMs?: number;
}

export type AdvanceMode = "click" | "auto";

export interface DialogueDoc {
  id: string;
  label?: string;
  lines: Line[];
  advance?: AdvanceMode;
  autoMs?: number;
  lock?: boolean;
}

export interface Line {
  text: string;
  id?: string;
  speaker?: string;
  face?: number;
  se?: string;
  set?: PresetEntry[];
  advance?: AdvanceMode;
  seAfter?: string;
  setAfter?: PresetEntry[];
  effectsAfter?: Effect[];
  waitAfterMs?: number;
}

/** Where a bubble sits while an entry dialogue plays over black. */
export interface OverBlackPlacement {
  window?: string;
  x?: number;
  y?: number;
  tail?: TailSide;
  tailPos?: number;
}

export interface SpeechFrame {
  characters?: string[];
  window?: string;
  x?: number;
  y?: number;
  tail?: TailSide;
  tailPos?: number;
  bubble?: boolean;
  overBlack?: OverBlackPlacement;
  vapor?: PassingRemarks;
}

export interface PassingRemarks {
  trigger?: "both" | "click" | "stroke";
  size?: number;
  color?: Color;
  strokeColor?: Color;
  stroke?: boolean;
  holdMs?: number;
  cooldownMs?: number;
  pools?: RemarkPool[];
}

export interface RemarkPool {
  when?: Condition;
  range?: number;
  lines?: RemarkLine[];
  faceParts?: { state: string; options: number[] }[];
}

/** A remark's text, given directly or taken from the first line of the dialogue named by `serifu`. */
export interface RemarkLine {
  text?: string;
  serifu?: string;
  face?: number;
  when?: Condition;
}

export interface IdleReset {
  dialogueMs?: number;
  touchMs?: number;
  bands?: IdleBand[];
}

export interface IdleBand {
  kind: "dialogue" | "touch";
  when?: Condition;
  set: { id: string; value: number }[];
}

export type StateReset = { id: string; value: number } | { id: string; fromState: string };

export interface LoadedProject {
  project: ProjectDoc;
  scenes: SceneDoc[];
  /** What loading dropped or filled in to give the engine the shapes it relies on; reported by `validate`. */
  shapeIssues?: ValidationIssue[];
  /** Scene files that hold no scene, left out of `scenes`: each path with its place in `project.scenes`. */
  unreadableScenes?: UnreadableScene[];
}

export interface UnreadableScene {
  path: string;
  index: number;
}

// ---------------------------------------------------------------------------------------------------
// Generated indexes

export interface ManifestRecord {
  id: AssetId;
  /** Group: the part of `id` before the first "/", or "" for a picture directly in assets/. */
  scene: string;
  name: string;
  src: string;
  w: number;
  h: number;
}

export interface FontRecord {
  family: string;
  src: string;
}
