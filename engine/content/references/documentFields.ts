// What every key of the project and scene documents holds, as far as ids go. Keys marked "owned" hold
// parts that the reference walk visits one by one under sites of their own; pictures, fonts, sounds'
// files and looks are not ids of a kind and are `null`.

import type {
  ActionDoc,
  Button,
  CommandDoc,
  DialogControl,
  DialogDoc,
  DialogueDoc,
  Difficulty,
  FlagDef,
  Gauge,
  GaugeOnMax,
  Group,
  Hotspot,
  IdleBand,
  IdleReset,
  Layer,
  Line,
  OverBlackPlacement,
  ParamDef,
  PassingRemarks,
  ProjectDoc,
  ReactionDoc,
  RemarkLine,
  RemarkPool,
  SceneDoc,
  SettingDef,
  Slider,
  Sound,
  SpeechFrame,
  Stage,
  StateDef,
  StateReset,
  TextDoc,
  Threshold,
  TrialEndTrigger,
  UiDoc,
  View,
  WindowDoc,
  Binding,
} from "../types";
import { listOf, listOfVariants, recordOf, type Fields } from "./fieldRules";
import { isHolder, type Walker } from "./ReferenceVisitor";
import { buttonAction, condition, effects, presets, thresholdEffects, uiAction } from "./vocabularyFields";

const anchored = { anchor: null, pivot: null, stretch: null } as const;

// Gain and decay factors are keyed by gauge id; renaming a gauge moves those keys apart from the walk.
const difficulty: Fields<Difficulty> = { id: null, label: null, gainScale: null, decayScale: null };
const flag: Fields<FlagDef> = { id: null, label: null };
const param: Fields<ParamDef> = { id: null, label: null, min: null, max: null, initial: null, unit: null };
const setting: Fields<SettingDef> = { id: null, label: null, type: null, min: null, max: null, initial: null, note: null };
const sound: Fields<Sound> = { id: null, category: null, src: null, volume: null, pitchJitter: null };
const trialEndTrigger: Fields<TrialEndTrigger> = { flag: "flag", scene: "scene", delayMs: null, fadeOutMs: null };

export const projectFields: Fields<ProjectDoc> = {
  formatVersion: null,
  meta: null,
  startScene: "scene",
  scenes: null,
  defaultDifficulty: "difficulty",
  difficulties: listOf(difficulty),
  gauges: "owned",
  states: "owned",
  flags: listOf(flag),
  params: listOf(param),
  settings: listOf(setting),
  audio: listOf(sound),
  maxConcurrentSe: null,
  uiClickSe: "audio",
  buttonImage: null,
  confirmFrameImage: null,
  transitionMs: null,
  popupFadeMs: null,
  reactionDelayMs: null,
  serifuSize: null,
  serifuColor: null,
  serifuStroke: null,
  serifuBubble: null,
  dialogueBox: null,
  serifuPlainOverBlack: null,
  serifuAlign: null,
  characters: null,
  trialMode: null,
  trialEndTrigger: recordOf(trialEndTrigger),
  ui: "owned",
};

const threshold: Fields<Threshold> = { at: null, label: null, effects: thresholdEffects, direction: null, once: null };

/** The reaction of a full gauge is played only by an interrupt. */
const onMaxReaction = recordOf<GaugeOnMax>({ type: null, seconds: null, resetTo: null, reaction: "reaction" });
const onMax: Walker = (visitor, value) => {
  if (isHolder(value) && value.type === "interrupt") onMaxReaction(visitor, value);
};

export const gaugeFields: Fields<Gauge> = {
  id: null,
  label: null,
  min: null,
  max: null,
  initial: null,
  color: null,
  decay: null,
  thresholds: listOf(threshold),
  onMax,
  levelMode: null,
  levelState: "state",
  levelNeeds: null,
  levelGates: { each: "flag" },
  levelEvenWidth: null,
  visibleWhen: condition,
  rect: null,
  ...anchored,
  baseImage: null,
  fillImage: null,
  frameImage: null,
  dividerImage: null,
};

const stage: Fields<Stage> = { label: null, requires: condition, onEnter: effects };

export const stateFields: Fields<StateDef> = {
  id: null,
  label: null,
  type: null,
  initial: null,
  stages: listOf(stage),
  reversible: null,
  resetOnHandReset: null,
};

export const uiFields: Fields<UiDoc> = { windows: "owned", dialogs: "owned", confirm: null, confirmPopup: "window" };

const dialogControls = listOfVariants<DialogControl, "type">("type", {
  text: { text: null },
  volume: { label: null, category: null },
  tint: { label: null },
  difficulty: { label: null },
  setting: { id: "setting", label: null },
  button: { label: null, action: uiAction, visibleWhen: condition },
});

export const dialogFields: Fields<DialogDoc> = {
  id: null,
  title: null,
  width: null,
  controls: dialogControls,
  dismissable: null,
  buttonColumns: null,
  closeLabel: null,
  panelW: null,
  panelH: null,
  offsetX: null,
  offsetY: null,
  titleY: null,
  titleAlign: null,
  titleSize: null,
  textSize: null,
  buttonLabelSize: null,
  bodyX: null,
  bodyY: null,
  buttonW: null,
  buttonH: null,
  buttonGap: null,
  frameImage: null,
  buttonImage: null,
  titleIcon: null,
};

const overBlack: Fields<OverBlackPlacement> = { window: "window", x: null, y: null, tail: null, tailPos: null };
const remarkLine: Fields<RemarkLine> = { text: null, serifu: "dialogue", face: null, when: condition };
const faceParts: Fields<NonNullable<RemarkPool["faceParts"]>[number]> = { state: "state", options: null };
const pool: Fields<RemarkPool> = { when: condition, range: null, lines: listOf(remarkLine), faceParts: listOf(faceParts) };
const vapor: Fields<PassingRemarks> = {
  trigger: null,
  size: null,
  color: null,
  strokeColor: null,
  stroke: null,
  holdMs: null,
  cooldownMs: null,
  pools: listOf(pool),
};
const speechFrame: Fields<SpeechFrame> = {
  characters: null,
  window: "window",
  x: null,
  y: null,
  tail: null,
  tailPos: null,
  bubble: null,
  overBlack: recordOf(overBlack),
  vapor: recordOf(vapor),
};
const bandSet: Fields<IdleBand["set"][number]> = { id: "state", value: null };
const idleBand: Fields<IdleBand> = { kind: null, when: condition, set: listOf(bandSet) };
const idleReset: Fields<IdleReset> = { dialogueMs: null, touchMs: null, bands: listOf(idleBand) };
const stateReset: Fields<StateReset> = { id: "state", value: null, fromState: "state" };

export const sceneFields: Fields<SceneDoc> = {
  id: null,
  title: null,
  enabledGauges: { each: "gauge" },
  assetScenes: null,
  background: null,
  hideCommonUi: null,
  windows: "owned",
  actions: "owned",
  reactions: "owned",
  dialogues: "owned",
  commands: "owned",
  onEnter: effects,
  onEnterOverBlack: null,
  clearBubblesOnFadeIn: null,
  transitionMs: null,
  amb: "audio",
  buttonImage: null,
  serifuWindow: "window",
  serifuFrames: listOf(speechFrame),
  serifuScale: null,
  serifuColor: null,
  serifuStroke: null,
  serifuTail: null,
  serifuTailPos: null,
  vaporSuppressWhen: condition,
  idleReset: recordOf(idleReset),
  dialogueEndSet: listOf(stateReset),
};

export const windowFields: Fields<WindowDoc> = {
  id: null,
  title: null,
  rect: null,
  rectUnit: null,
  ...anchored,
  canvas: null,
  background: null,
  frameImage: null,
  visibleWhen: condition,
  layers: "owned",
  groups: "owned",
  hotspots: "owned",
  buttons: "owned",
  sliders: "owned",
  views: "owned",
  autoSpeed: null,
  strokeSeconds: null,
  strokeSteps: null,
  gaugeSpeedAtFast: null,
  autoSeVolume: null,
  popup: null,
  dismissable: null,
};

export const viewFields: Fields<View> = { id: null, title: null, layers: "owned", groups: "owned", hotspots: "owned", buttons: "owned" };

const text: Fields<TextDoc> = {
  value: null,
  size: null,
  color: null,
  maxWidth: null,
  strokeWidth: null,
  strokeColor: null,
  align: null,
  role: null,
  state: "state",
  stateFormat: null,
};

export const layerFields: Fields<Layer> = {
  name: null,
  part: null,
  variants: null,
  boundTo: "state",
  x: null,
  y: null,
  align: null,
  anchor: null,
  stretch: null,
  w: null,
  h: null,
  scale: null,
  sizeW: null,
  sizeH: null,
  opacity: null,
  blend: null,
  tintable: null,
  visibleWhen: condition,
  group: null,
  text: recordOf(text),
};

export const groupFields: Fields<Group> = {
  id: null,
  name: null,
  direction: null,
  spacing: null,
  padding: null,
  columns: null,
  justify: null,
  align: null,
  x: null,
  y: null,
  w: null,
  h: null,
  ...anchored,
  visibleWhen: condition,
};

const bindings = listOfVariants<Binding, "input">("input", {
  tap: { action: "action", when: condition },
  hold: { action: "action", when: condition, ms: null, repeatMs: null },
  drag: { action: "action", when: condition, dir: null, distance: null },
  stroke: { action: "action", when: condition, axis: null, distance: null },
});

export const hotspotFields: Fields<Hotspot> = {
  id: null,
  label: null,
  shape: null,
  ...anchored,
  cursor: null,
  enabledWhen: condition,
  bindings,
};

export const buttonFields: Fields<Button> = {
  id: null,
  label: null,
  rect: null,
  ...anchored,
  group: null,
  action: buttonAction,
  visibleWhen: condition,
  enabledWhen: condition,
  disabledOpacity: null,
  repeat: null,
  dimOnUse: null,
  usedOpacity: null,
  lockSafe: null,
  se: "audio",
  buttonImage: null,
  labelAlt: null,
  toggleWhen: condition,
  labelSize: null,
  labelColor: null,
  labelAlign: null,
  labelPad: null,
  iconImage: null,
  iconSide: null,
  iconW: null,
  iconH: null,
  iconPad: null,
};

export const sliderFields: Fields<Slider> = {
  id: null,
  label: null,
  rect: null,
  min: null,
  max: null,
  initial: null,
  param: "param",
  auto: null,
  volume: null,
  brightness: null,
  tint: null,
  view: null,
  visibleWhen: condition,
  lockWhen: condition,
  trackImage: null,
  knobImage: null,
};

export const commandFields: Fields<CommandDoc> = {
  id: null,
  label: null,
  action: "action",
  essential: null,
  repeat: null,
  unlockWhen: condition,
  toggleWhen: condition,
  labelAlt: null,
  actionAlt: "action",
};

const firstTime: Fields<NonNullable<ActionDoc["firstTime"]>> = { flag: "flag", reaction: "reaction" };

export const actionFields: Fields<ActionDoc> = {
  id: null,
  label: null,
  requires: condition,
  forwardTo: "action",
  firstTime: recordOf(firstTime),
  effects,
  onRefused: effects,
  track: null,
};

const reactionSound: Fields<NonNullable<ReactionDoc["se"]>> = { pick: { each: "audio" }, order: null };

export const reactionFields: Fields<ReactionDoc> = {
  id: null,
  label: null,
  serifu: null,
  face: null,
  se: recordOf(reactionSound),
  lockMs: null,
};

const line: Fields<Line> = {
  text: null,
  id: null,
  speaker: null,
  face: null,
  se: "audio",
  set: presets,
  advance: null,
  seAfter: "audio",
  setAfter: presets,
  effectsAfter: effects,
  waitAfterMs: null,
};

export const dialogueFields: Fields<DialogueDoc> = { id: null, label: null, lines: listOf(line), advance: null, autoMs: null, lock: null };
