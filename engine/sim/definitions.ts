import type { Gauge, HandContact, ParamDef, SettingDef, Stage, StateDef } from "../content/types";
import { isFiniteNumber, isRecord, numberOr, type JsonRecord } from "./jsonValues";

// Definitions are read once per refresh into these records, so that the per-frame paths (decay,
// thresholds) neither re-read documents nor build strings.

export interface ThresholdDefinition {
  at: number;
  direction: "up" | "down";
  once: boolean;
  label: string;
  effects: readonly unknown[];
  /** Its key in `firedThresholds`: gauge id, "#", index in the gauge's list. */
  key: string;
}

export interface LevelDefinition {
  mode: "perLevel" | "cumulative";
  state: string;
  needs: readonly unknown[] | undefined;
  gates: readonly unknown[] | undefined;
}

export interface GaugeDefinition {
  doc: Gauge;
  id: string;
  label: string;
  min: number;
  max: number;
  initial: number;
  /** Rate per second for each hand contact (the first matching entry); 0 where none applies. */
  decay: Record<HandContact, number>;
  hasDecay: boolean;
  thresholds: ThresholdDefinition[];
  level: LevelDefinition | undefined;
}

export interface StateDefinition {
  doc: StateDef;
  id: string;
  label: string;
  stages: readonly Stage[] | undefined;
  reversible: boolean;
  initial: number;
}

/** A display label, or the id when the document gives none. */
export function labelOr(label: unknown, id: string): string {
  return typeof label === "string" && label !== "" ? label : id;
}

export function clamp(value: number, min: number, max: number): number {
  return Math.min(Math.max(value, min), max);
}

/** Entries of a document list that are records with a string id; anything else cannot be addressed. */
export function identified<T extends { id: string }>(list: readonly T[] | undefined): T[] {
  return Array.isArray(list) ? list.filter((entry) => isRecord(entry) && typeof entry.id === "string") : [];
}

function firstRate(doc: Gauge, hand: HandContact): number {
  const entries = Array.isArray(doc.decay) ? doc.decay : [];
  const entry = entries.find((candidate) => isRecord(candidate) && candidate.whenHand === hand);
  return numberOr(entry?.perSecond, 0);
}

export function defineGauge(doc: Gauge): GaugeDefinition {
  // A new gauge in the studio spans 0..100; a document missing its range behaves like one.
  const min = numberOr(doc.min, 0);
  const max = numberOr(doc.max, 100);
  const decay = { none: firstRate(doc, "none"), resting: firstRate(doc, "resting"), active: firstRate(doc, "active") };
  const thresholds = (Array.isArray(doc.thresholds) ? doc.thresholds : []).map((threshold, index) => {
    const record: JsonRecord = isRecord(threshold) ? threshold : {};
    return {
      // A threshold without a level can never be crossed: NaN compares false with everything.
      at: isFiniteNumber(record.at) ? record.at : NaN,
      direction: record.direction === "down" ? ("down" as const) : ("up" as const),
      once: record.once !== false,
      label: typeof record.label === "string" ? record.label : "",
      effects: Array.isArray(record.effects) ? record.effects : [],
      key: `${doc.id}#${index}`,
    };
  });
  const level =
    (doc.levelMode === "perLevel" || doc.levelMode === "cumulative") && typeof doc.levelState === "string"
      ? {
          mode: doc.levelMode,
          state: doc.levelState,
          needs: Array.isArray(doc.levelNeeds) ? doc.levelNeeds : undefined,
          gates: Array.isArray(doc.levelGates) ? doc.levelGates : undefined,
        }
      : undefined;
  return {
    doc,
    id: doc.id,
    label: labelOr(doc.label, doc.id),
    min,
    max,
    initial: clamp(numberOr(doc.initial, min), min, max),
    decay,
    hasDecay: decay.none !== 0 || decay.resting !== 0 || decay.active !== 0,
    thresholds,
    level,
  };
}

export function defineState(doc: StateDef): StateDefinition {
  const stages = doc.type === "stage" ? (Array.isArray(doc.stages) ? doc.stages : []) : undefined;
  const definition = {
    doc,
    id: doc.id,
    label: labelOr(doc.label, doc.id),
    stages,
    reversible: doc.reversible !== false,
    initial: 0,
  };
  definition.initial = clampState(definition, numberOr(doc.initial, 0));
  return definition;
}

/** Stage states stay within their stages (0 when there are none); other states at 0 or above. */
export function clampState(definition: Pick<StateDefinition, "stages">, value: number): number {
  const { stages } = definition;
  return stages ? clamp(value, 0, Math.max(0, stages.length - 1)) : Math.max(0, value);
}

/** What a setting stores for a value: 0 or 1 for a toggle, the clamped number otherwise; undefined when unusable. */
export function settingValue(def: SettingDef, value: number | boolean): number | undefined {
  if (def.type === "toggle") return value ? 1 : 0;
  if (!isFiniteNumber(value)) return undefined;
  return clamp(value, numberOr(def.min, 0), numberOr(def.max, 1));
}

export function paramValue(def: ParamDef, value: number): number | undefined {
  if (!isFiniteNumber(value)) return undefined;
  return clamp(value, numberOr(def.min, -Infinity), numberOr(def.max, Infinity));
}
