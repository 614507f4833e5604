import { isAbsentCondition, MAX_CONDITION_DEPTH, narrowCondition, type Condition, type ConditionSubject } from "./condition";
import { describe, paramName, type ConditionLabels } from "./describe";
import { effectList, narrowEffect } from "./effect";
import { evaluate } from "./evaluate";
import { isRecord } from "./jsonValues";
import type { World } from "./World";

/** What a refusal explanation reads: the live values and the names the condition editor uses. */
export type ExplainingSubject = ConditionSubject & ConditionLabels;

/** One value a failing part reads, as it is now: the name it goes by and its value in words. */
export interface Reading {
  name: string;
  value: string;
}

/** The smallest part of a condition that fails, as a record of the document and its live readings. */
export interface FailingPart {
  part: unknown;
  readings: Reading[];
}

/**
 * The smallest failing part of a requirement that does not hold, or undefined when it holds. "and" narrows to
 * its first failing member; "or" and "not" fail as a whole (any member, or the negated part changing, would do),
 * except that an "or" of one member narrows into it.
 */
export function failingPart(raw: unknown, subject: ExplainingSubject): FailingPart | undefined {
  if (evaluate(raw, subject)) return undefined;
  const part = narrowFailing(raw, subject, 0);
  return { part, readings: readingsOf(part, subject, 0) };
}

function narrowFailing(raw: unknown, subject: ExplainingSubject, depth: number): unknown {
  const condition = depth > MAX_CONDITION_DEPTH ? undefined : narrowCondition(raw);
  if (condition?.op === "and") {
    const failing = condition.of.find((member) => !evaluate(member, subject));
    return failing === undefined ? raw : narrowFailing(failing, subject, depth + 1);
  }
  if (condition?.op === "or" && condition.of.length === 1) return narrowFailing(condition.of[0], subject, depth + 1);
  return raw;
}

function readingsOf(raw: unknown, subject: ExplainingSubject, depth: number): Reading[] {
  if (isAbsentCondition(raw) || depth > MAX_CONDITION_DEPTH) return [];
  const condition = narrowCondition(raw);
  if (!condition) return [];
  switch (condition.op) {
    case "and":
    case "or": {
      const all = condition.of.flatMap((member) => readingsOf(member, subject, depth + 1));
      return all.filter((reading, index) => all.findIndex((other) => other.name === reading.name) === index);
    }
    case "not":
      return readingsOf(condition.of, subject, depth + 1);
    case "always":
      return [];
    default:
      return [liveValue(condition, subject)];
  }
}

function liveValue(condition: Exclude<Condition, { op: "always" | "and" | "or" | "not" }>, subject: ExplainingSubject): Reading {
  switch (condition.op) {
    case "gauge":
      return { name: subject.gaugeLabel(condition.id), value: formatNumber(subject.gauge(condition.id)) };
    case "state":
      return { name: subject.stateLabel(condition.id), value: `「${subject.stageLabel(condition.id, subject.state(condition.id))}」` };
    case "flag":
      return { name: subject.flagLabel(condition.id), value: subject.flag(condition.id) ? "済んでいる" : "まだ" };
    case "param": {
      const value = subject.param(condition.name);
      return { name: paramName(condition.name, subject), value: typeof value === "number" ? formatNumber(value) : value };
    }
    case "setting": {
      const value = subject.setting(condition.id);
      const onOff = condition.cmp === "==" && (condition.value === 0 || condition.value === 1);
      return { name: `設定「${subject.settingLabel(condition.id)}」`, value: onOff ? (value !== 0 ? "ON" : "OFF") : formatNumber(value) };
    }
    case "difficulty":
      return { name: "難易度", value: `「${subject.difficultyLabel(subject.difficultyId)}」` };
  }
}

/** Gauges move in fractions every frame; one decimal is what an author can compare with a threshold. */
function formatNumber(value: number): string {
  return String(Math.round(value * 10) / 10);
}

/**
 * The sentence for a refused requirement, in the condition editor's words with the live values:
 * "「成形度が50%より大きい」を満たしていません（いまは 32）"; a part reading several values names each
 * ("いまは 成形度 32、段階「中心出し」"). Undefined when the requirement holds.
 */
export function refusalSentence(requires: unknown, subject: ExplainingSubject): string | undefined {
  const failing = failingPart(requires, subject);
  if (!failing) return undefined;
  const { readings } = failing;
  const leaf = readings.length === 1 && !isCompound(failing.part);
  const now = readings.map((reading) => (leaf ? reading.value : `${reading.name} ${reading.value}`)).join("、");
  return `「${describe(failing.part, subject)}」を満たしていません${now === "" ? "" : `（いまは ${now}）`}`;
}

function isCompound(raw: unknown): boolean {
  const op = narrowCondition(raw)?.op;
  return op === "and" || op === "or" || op === "not";
}

/**
 * Why an action is refused, in the author's words: the failing part of its `requires`, else the first of its
 * state changes the World would not carry out (reversibility or the next stage's own requirement).
 */
export function refusalReason(requires: unknown, effects: unknown, world: World): string {
  const sentence = refusalSentence(requires, world);
  if (sentence !== undefined) return sentence;
  for (const raw of effectList(effects)) {
    const effect = narrowEffect(raw);
    if ((effect?.type !== "setState" && effect?.type !== "stepState") || world.canApplyEffects([raw])) continue;
    const now = world.state(effect.id);
    const target = effect.type === "setState" ? effect.value : now + effect.by;
    const stage = world.stateDefs.get(effect.id)?.stages?.[target];
    const stageSentence = isRecord(stage) ? refusalSentence(stage.requires, world) : undefined;
    if (target > now && stageSentence !== undefined) return `「${world.stageLabel(effect.id, target)}」へ進むための${stageSentence}`;
    return `「${world.stateLabel(effect.id)}」を「${world.stageLabel(effect.id, target)}」にはできません（いまは「${world.stageLabel(effect.id, now)}」）`;
  }
  return "条件を満たしていません";
}
