import type { AdvanceMode, HandContact } from "../content/types";
import { isFiniteNumber, isNumberArray, isRecord, isStringArray, type JsonRecord } from "./jsonValues";

export interface FaceRollPart {
  state: string;
  options: number[];
}

export interface FaceRollBand {
  when?: unknown;
  parts: FaceRollPart[];
}

/**
 * One change, as the ActionRunner carries it out. Nested lists ("random", "delay", "afterDialogue") stay
 * raw and are narrowed when they run; conditions (`when`) stay raw for the evaluator.
 */
export type Effect =
  | { type: "gauge"; id: string; add: number; scaleByDifficulty?: boolean; scaleByAutoSpeed?: boolean }
  | { type: "setState"; id: string; value: number }
  | { type: "stepState"; id: string; by: number }
  | { type: "toggleState"; id: string; a: number; b: number }
  | { type: "setFlag"; id: string; value: boolean }
  | { type: "toggleFlag"; id: string }
  | { type: "setHand"; contact: HandContact }
  | { type: "setDifficulty"; id: string }
  | { type: "reaction"; id: string }
  | { type: "dialogue"; id: string }
  | { type: "talk"; ids: string[]; advance?: AdvanceMode; autoMs?: number; lock?: boolean; startDelayMs?: number }
  | { type: "say"; id: string }
  | {
      type: "random";
      chance: number;
      when?: unknown;
      effects: readonly unknown[];
      cooldownKey?: string;
      cooldownMs?: number;
    }
  | { type: "faceRoll"; bands: FaceRollBand[]; cooldownKey?: string; cooldownMs?: number }
  | { type: "delay"; ms: number; effects: readonly unknown[] }
  | { type: "afterDialogue"; effects: readonly unknown[] }
  | { type: "lockDialogue" }
  | { type: "undim"; ids: string[] }
  | { type: "gotoScene"; id: string }
  | AutoRequest
  | SpeedStepRequest;

/** Left for the scene runtime's auto-repeat; its `window` defaults to the window whose input ran the action. */
export interface AutoRequest {
  type: "auto";
  on?: boolean;
  track?: string;
  action?: string;
  flag?: string;
  idle?: boolean;
  restore?: boolean;
  window?: string;
}

/** Left for the scene runtime's auto-repeat speed, like the "autoSpeedStep" button action. */
export interface SpeedStepRequest {
  type: "speedStep";
  delta?: number;
  factor?: number;
  set?: number;
  cooldownMs?: number;
  cooldownFlag?: string;
  window?: string;
}

/** An effect list as found in a document: anything that is not an array is an empty list. */
export function effectList(raw: unknown): readonly unknown[] {
  return Array.isArray(raw) ? raw : [];
}

/**
 * The typed view of an effect record, or undefined when its `type` is unknown or a key has the wrong
 * kind of value (such an effect changes nothing). The record itself is returned, unchanged.
 */
export function narrowEffect(raw: unknown): Effect | undefined {
  return isRecord(raw) && fitsItsType(raw) ? (raw as unknown as Effect) : undefined;
}

const optional =
  <T>(check: (value: unknown) => value is T) =>
  (value: unknown): boolean =>
    value === undefined || check(value);
const isString = (value: unknown): value is string => typeof value === "string";
const isBoolean = (value: unknown): value is boolean => typeof value === "boolean";
const optionalString = optional(isString);
const optionalBoolean = optional(isBoolean);
const optionalNumber = optional(isFiniteNumber);

function isHandContact(value: unknown): value is HandContact {
  return value === "none" || value === "resting" || value === "active";
}

function isFaceRollBand(value: unknown): value is FaceRollBand {
  return (
    isRecord(value) &&
    Array.isArray(value.parts) &&
    value.parts.every((part) => isRecord(part) && isString(part.state) && isNumberArray(part.options))
  );
}

function fitsItsType(raw: JsonRecord): boolean {
  const { id } = raw;
  switch (raw.type) {
    case "gauge":
      return (
        isString(id) &&
        isFiniteNumber(raw.add) &&
        optionalBoolean(raw.scaleByDifficulty) &&
        optionalBoolean(raw.scaleByAutoSpeed)
      );
    case "setState":
      return isString(id) && isFiniteNumber(raw.value);
    case "stepState":
      return isString(id) && isFiniteNumber(raw.by);
    case "toggleState":
      return isString(id) && isFiniteNumber(raw.a) && isFiniteNumber(raw.b);
    case "setFlag":
      return isString(id) && isBoolean(raw.value);
    case "setHand":
      return isHandContact(raw.contact);
    case "toggleFlag":
    case "setDifficulty":
    case "reaction":
    case "dialogue":
    case "say":
    case "gotoScene":
      return isString(id);
    case "talk":
      return (
        isStringArray(raw.ids) &&
        (raw.advance === undefined || raw.advance === "click" || raw.advance === "auto") &&
        optionalNumber(raw.autoMs) &&
        optionalBoolean(raw.lock) &&
        optionalNumber(raw.startDelayMs)
      );
    case "random":
      return (
        isFiniteNumber(raw.chance) &&
        Array.isArray(raw.effects) &&
        optionalString(raw.cooldownKey) &&
        optionalNumber(raw.cooldownMs)
      );
    case "faceRoll":
      return (
        Array.isArray(raw.bands) &&
        raw.bands.every(isFaceRollBand) &&
        optionalString(raw.cooldownKey) &&
        optionalNumber(raw.cooldownMs)
      );
    case "delay":
      return isFiniteNumber(raw.ms) && Array.isArray(raw.effects);
    case "afterDialogue":
      return Array.isArray(raw.effects);
    case "lockDialogue":
      return true;
    case "undim":
      return isStringArray(raw.ids);
    case "auto":
      return (
        optionalBoolean(raw.on) &&
        optionalString(raw.track) &&
        optionalString(raw.action) &&
        optionalString(raw.flag) &&
        optionalBoolean(raw.idle) &&
        optionalBoolean(raw.restore) &&
        optionalString(raw.window)
      );
    case "speedStep":
      return (
        optionalNumber(raw.delta) &&
        optionalNumber(raw.factor) &&
        optionalNumber(raw.set) &&
        optionalNumber(raw.cooldownMs) &&
        optionalString(raw.cooldownFlag) &&
        optionalString(raw.window)
      );
    default:
      return false;
  }
}

/**
 * Effects that wait out the click pause: state and flag changes and speech. A "random" waits when
 * everything it could run would wait.
 */
export function isDelayable(effect: Effect): boolean {
  switch (effect.type) {
    case "setState":
    case "stepState":
    case "toggleState":
    case "setFlag":
    case "talk":
    case "say":
    case "dialogue":
      return true;
    case "random":
      return effect.effects.every((nested) => {
        const narrowed = narrowEffect(nested);
        return narrowed !== undefined && isDelayable(narrowed);
      });
    case "gauge":
    case "toggleFlag":
    case "setHand":
    case "setDifficulty":
    case "reaction":
    case "faceRoll":
    case "delay":
    case "afterDialogue":
    case "lockDialogue":
    case "undim":
    case "gotoScene":
    case "auto":
    case "speedStep":
      return false;
  }
}

/** Whether running the list may put speech up: "talk", "say" or "dialogue", also inside "random". */
export function mayStartTalk(effects: readonly unknown[]): boolean {
  return effects.some((raw) => {
    const effect = narrowEffect(raw);
    switch (effect?.type) {
      case "talk":
      case "say":
      case "dialogue":
        return true;
      case "random":
        return mayStartTalk(effect.effects);
      default:
        return false;
    }
  });
}
