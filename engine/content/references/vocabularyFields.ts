// The ids inside the small languages of the documents: conditions, effect lists, the restricted effects of
// gauge thresholds, UI actions and button actions, each by the union type the engine runs.

import type { Condition } from "../../sim/condition";
import type { Effect, FaceRollBand, FaceRollPart } from "../../sim/effect";
import type { ThresholdEffect } from "../../sim/thresholdEffect";
import type { ButtonAction, GrantEntry, UiAction } from "../types";
import { listOf, listOfVariants, variantsOf, type Fields } from "./fieldRules";
import { records, type Walker } from "./ReferenceVisitor";

export const condition: Walker = (visitor, value) => conditionVariants(visitor, value);

const conditionList: Walker = (visitor, list) => {
  for (const member of records(list)) condition(visitor, member);
};

/** "not" holds one condition; a list there is read as its members, as "and" and "or" hold them. */
const conditionOrList: Walker = (visitor, value) => (Array.isArray(value) ? conditionList(visitor, value) : condition(visitor, value));

const conditionVariants = variantsOf<Condition, "op">("op", {
  always: {},
  and: { of: conditionList },
  or: { of: conditionList },
  not: { of: conditionOrList },
  gauge: { id: "gauge", cmp: null, value: null },
  state: { id: "state", cmp: null, value: null },
  flag: { id: "flag", value: null },
  param: { name: "param", cmp: null, value: null },
  setting: { id: "setting", cmp: null, value: null },
  difficulty: { id: "difficulty" },
});

/** Entries that set a flag when their value is a boolean and preset a state otherwise. */
export const presets: Walker = (visitor, list) => {
  for (const entry of records(list)) visitor.field(typeof entry.value === "boolean" ? "flag" : "state", entry, "id");
};

export const effects: Walker = (visitor, list) => effectList(visitor, list);

const faceRollPart: Fields<FaceRollPart> = { state: "state", options: null };
const faceRollBand: Fields<FaceRollBand> = { when: condition, parts: listOf(faceRollPart) };

const effectList = listOfVariants<Effect, "type">("type", {
  gauge: { id: "gauge", add: null, scaleByDifficulty: null, scaleByAutoSpeed: null },
  setState: { id: "state", value: null },
  stepState: { id: "state", by: null },
  toggleState: { id: "state", a: null, b: null },
  setFlag: { id: "flag", value: null },
  toggleFlag: { id: "flag" },
  setHand: { contact: null },
  setDifficulty: { id: "difficulty" },
  reaction: { id: "reaction" },
  dialogue: { id: "dialogue" },
  talk: { ids: { each: "dialogue" }, advance: null, autoMs: null, lock: null, startDelayMs: null },
  say: { id: "dialogue" },
  random: { chance: null, when: condition, effects, cooldownKey: null, cooldownMs: null },
  faceRoll: { bands: listOf(faceRollBand), cooldownKey: null, cooldownMs: null },
  delay: { ms: null, effects },
  afterDialogue: { effects },
  lockDialogue: {},
  // Buttons are named by id here, but buttons are not a kind whose ids are renamed or counted.
  undim: { ids: null },
  gotoScene: { id: "scene" },
  auto: { on: null, track: null, action: "action", flag: "flag", idle: null, restore: null, window: "window" },
  speedStep: { delta: null,  factor: null, set: null, cooldownMs: null, cooldownFlag: "flag", window: "window" },
});

export const thresholdEffects = listOfVariants<ThresholdEffect, "type">("type", {
  showWindow: { window: "window" },
  enableButton: { window: "window", button: null },
  setState: { id: "state", value: null },
  setFlag: { id: "flag", value: null },
  freezeGauge: { id: "gauge" },
  disableInterrupt: { id: "gauge" },
  reaction: { id: "reaction" },
  dialogue: { id: "dialogue" },
});

const grant: Fields<GrantEntry> = { id: "gauge", amount: null };

export const uiAction = variantsOf<UiAction, "type">("type", {
  openPopup: { id: "window", view: null },
  closePopup: {},
  openDialog: { id: "dialog" },
  closeDialog: {},
  setFullscreen: { on: null },
  toggleSetting: { id: "setting" },
  setDifficulty: { id: "difficulty" },
  gotoScene: { id: "scene", confirm: null, set: presets, grant: listOf(grant), skipOnEnter: null },
  gotoTitle: { confirm: null },
  quitApp: { confirm: null },
  openUrl: { url: null, confirm: null },
  confirmYes: {},
  confirmNo: {},
});

export const buttonAction = variantsOf<ButtonAction, "type">("type", {
  action: { id: "action" },
  ui: { action: uiAction },
  toggleAuto: { track: null, action: "action", flag: "flag" },
  setAuto: { on: null, track: null, action: "action", flag: "flag" },
  autoSpeedStep: { delta: null, factor: null, set: null, cooldownMs: null, cooldownFlag: "flag" },
  toggleSpeed: {},
  handReset: {},
  viewChange: { window: "window" },
  toggleCommands: {},
});
