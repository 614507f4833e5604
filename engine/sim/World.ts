import type { Difficulty, FlagDef, HandContact, ParamDef, ProjectDoc, SceneDoc, SettingDef } from "../content/types";
import type { ConditionSubject } from "./condition";
import type { ConditionLabels } from "./describe";
import {
  clamp,
  clampState,
  defineGauge,
  defineState,
  identified,
  labelOr,
  paramValue,
  settingValue,
  type GaugeDefinition,
  type StateDefinition,
} from "./definitions";
import { effectList, narrowEffect } from "./effect";
import { evaluate } from "./evaluate";
import { isFiniteNumber, isRecord, isStringArray, numberOr } from "./jsonValues";
import { applyCumulativeLevel, applyPerLevel } from "./levelGauge";
import { checkThresholds } from "./thresholds";

export type WorldEventKind = "threshold" | "reaction" | "interrupt" | "stateChanged" | "refused";

export interface WorldEvent {
  kind: WorldEventKind;
  message: string;
  /** The reaction named by a "reaction" or "interrupt" event. */
  reaction?: string;
  /** The gauge of a "threshold" or "interrupt" event, the state of a "stateChanged" one. */
  subject?: string;
  at: number;
}

export interface GaugeReading {
  id: string;
  label: string;
  value: number;
  max: number;
  color: string;
  frozen: boolean;
}

export interface StateReading {
  id: string;
  label: string;
  value: number;
  stageLabel: string;
}

/** Every value field of a World, detached from it. */
export interface WorldSnapshot {
  gauges: Map<string, number>;
  states: Map<string, number>;
  flags: Map<string, boolean>;
  settings: Map<string, number>;
  userParams: Map<string, number>;
  params: { holdMs: number; dragCount: number };
  firedThresholds: Set<string>;
  frozen: Set<string>;
  noInterrupt: Set<string>;
  unlockedWindows: Set<string>;
  unlockedButtons: Set<string>;
  consumed: Set<string>;
  used: Set<string>;
  expressionPins: Set<string>;
  events: WorldEvent[];
  hand: HandContact;
  lockMs: number;
  dialogueLock: boolean;
  autoApplying: boolean;
  autoSpeedScale: number;
  elapsed: number;
  difficultyId: string;
}

const EVENT_LOG_SIZE = 40;
const DEFAULT_GAUGE_COLOR = "#46bdc6";

function keepOnly<V>(map: Map<string, V>, keep: (id: string) => boolean): void {
  for (const id of map.keys()) if (!keep(id)) map.delete(id);
}

/**
 * The simulation state of one running game and the rules by which it changes: clamping, difficulty
 * scaling, decay by the hand, thresholds, stage conditions, level gauges and the full-gauge interrupt.
 * Ids that match no definition never throw: reads give 0 or false and changes are ignored.
 */
export class World implements ConditionSubject, ConditionLabels {
  project: ProjectDoc;
  scene: SceneDoc;
  readonly gaugeDefs = new Map<string, GaugeDefinition>();
  readonly stateDefs = new Map<string, StateDefinition>();
  readonly gauges = new Map<string, number>();
  readonly states = new Map<string, number>();
  readonly flags = new Map<string, boolean>();
  readonly firedThresholds = new Set<string>();
  readonly frozen = new Set<string>();
  readonly noInterrupt = new Set<string>();
  readonly unlockedWindows = new Set<string>();
  readonly unlockedButtons = new Set<string>();
  readonly consumed = new Set<string>();
  readonly used = new Set<string>();
  readonly expressionPins = new Set<string>();
  readonly userParams = new Map<string, number>();
  readonly settings = new Map<string, number>();
  readonly params = { holdMs: 0, dragCount: 0 };
  events: WorldEvent[] = [];
  hand: HandContact = "none";
  lockMs = 0;
  dialogueLock = false;
  autoApplying = false;
  autoSpeedScale = 1;
  elapsed = 0;
  difficulty: Difficulty;
  /** Called when a stage state rises, with the final stage only; the scene runtime runs its `onEnter`. */
  onStageEnter: ((stateId: string, stage: number) => void) | null = null;
  /** Thresholds firing inside one another right now; bounded by the threshold rules. */
  thresholdChain = 0;
  /** Called when a threshold or a full-gauge interrupt names a reaction, after its event is logged. */
  onReaction: ((reactionId: string) => void) | null = null;
  /** Called when a threshold names a dialogue. */
  onDialogue: ((dialogueId: string) => void) | null = null;

  private flagDefs = new Map<string, FlagDef>();
  private settingDefs = new Map<string, SettingDef>();
  private paramDefs = new Map<string, ParamDef>();
  private difficulties = new Map<string, Difficulty>();
  private enabledGauges = new Set<string>();
  /** Enabled gauges with decay, in project order: what `update` walks. */
  private decaying: GaugeDefinition[] = [];

  /** Fails with the Japanese message when neither the given difficulty nor the default one exists. */
  constructor(project: ProjectDoc, scene: SceneDoc, difficultyId?: string) {
    const wanted = difficultyId ?? project.defaultDifficulty;
    const difficulty = identified(project.difficulties).find((candidate) => candidate.id === wanted);
    if (!difficulty) throw new Error(`難易度 "${wanted}" が project.json にありません`);
    this.project = project;
    this.scene = scene;
    this.difficulty = difficulty;
    this.refreshDefs(project, scene);
    this.reset();
  }

  // ----- life cycle -------------------------------------------------------------------------------

  /** Gauges, states and flags start again; settings, params and the difficulty carry over. */
  reset(): void {
    this.gauges.clear();
    this.states.clear();
    this.flags.clear();
    this.firedThresholds.clear();
    this.frozen.clear();
    this.noInterrupt.clear();
    this.unlockedWindows.clear();
    this.unlockedButtons.clear();
    this.consumed.clear();
    this.used.clear();
    this.expressionPins.clear();
    this.events = [];
    this.hand = "none";
    this.lockMs = 0;
    this.dialogueLock = false;
    this.autoApplying = false;
    this.autoSpeedScale = 1;
    this.elapsed = 0;
    for (const def of this.gaugeDefs.values()) this.gauges.set(def.id, def.initial);
    for (const def of this.stateDefs.values()) this.states.set(def.id, def.initial);
    for (const id of this.flagDefs.keys()) this.flags.set(id, false);
    this.flags.set("f_trial", this.project.trialMode === true);
  }

  /** Adopts edited or new documents while keeping the values that still have a definition. */
  refreshDefs(project: ProjectDoc, scene: SceneDoc): void {
    this.project = project;
    this.scene = scene;
    const difficulties = identified(project.difficulties);
    this.difficulties = new Map(difficulties.map((def) => [def.id, def]));
    this.difficulty =
      this.difficulties.get(this.difficulty.id) ??
      this.difficulties.get(project.defaultDifficulty) ??
      difficulties[0] ??
      this.difficulty;

    this.gaugeDefs.clear();
    for (const doc of identified(project.gauges)) this.gaugeDefs.set(doc.id, defineGauge(doc));
    keepOnly(this.gauges, (id) => this.gaugeDefs.has(id));
    for (const def of this.gaugeDefs.values()) {
      const value = this.gauges.get(def.id);
      this.gauges.set(def.id, value === undefined ? def.initial : clamp(value, def.min, def.max));
    }

    this.stateDefs.clear();
    for (const doc of identified(project.states)) this.stateDefs.set(doc.id, defineState(doc));
    keepOnly(this.states, (id) => this.stateDefs.has(id));
    for (const def of this.stateDefs.values()) {
      const value = this.states.get(def.id);
      this.states.set(def.id, value === undefined ? def.initial : clampState(def, value));
    }

    this.flagDefs = new Map(identified(project.flags).map((def) => [def.id, def]));
    for (const id of this.flagDefs.keys()) if (!this.flags.has(id)) this.flags.set(id, false);

    this.settingDefs = new Map(identified(project.settings).map((def) => [def.id, def]));
    keepOnly(this.settings, (id) => this.settingDefs.has(id));
    for (const def of this.settingDefs.values()) {
      if (!this.settings.has(def.id)) this.settings.set(def.id, settingValue(def, def.initial) ?? 0);
    }

    this.paramDefs = new Map(identified(project.params).map((def) => [def.id, def]));
    keepOnly(this.userParams, (id) => this.paramDefs.has(id));
    for (const def of this.paramDefs.values()) {
      if (!this.userParams.has(def.id)) this.userParams.set(def.id, paramValue(def, def.initial) ?? 0);
    }

    this.enabledGauges = new Set(isStringArray(scene.enabledGauges) ? scene.enabledGauges : []);
    this.decaying = [...this.gaugeDefs.values()].filter((def) => def.hasDecay && this.enabledGauges.has(def.id));
  }

  snapshot(): WorldSnapshot {
    return {
      gauges: new Map(this.gauges),
      states: new Map(this.states),
      flags: new Map(this.flags),
      settings: new Map(this.settings),
      userParams: new Map(this.userParams),
      params: { ...this.params },
      firedThresholds: new Set(this.firedThresholds),
      frozen: new Set(this.frozen),
      noInterrupt: new Set(this.noInterrupt),
      unlockedWindows: new Set(this.unlockedWindows),
      unlockedButtons: new Set(this.unlockedButtons),
      consumed: new Set(this.consumed),
      used: new Set(this.used),
      expressionPins: new Set(this.expressionPins),
      events: this.events.map((event) => ({ ...event })),
      hand: this.hand,
      lockMs: this.lockMs,
      dialogueLock: this.dialogueLock,
      autoApplying: this.autoApplying,
      autoSpeedScale: this.autoSpeedScale,
      elapsed: this.elapsed,
      difficultyId: this.difficulty.id,
    };
  }

  /** Puts a snapshot back; it stays usable for another restore. */
  restore(snapshot: WorldSnapshot): void {
    const replace = <V>(target: Map<string, V>, source: Map<string, V>) => {
      target.clear();
      for (const [id, value] of source) target.set(id, value);
    };
    const replaceSet = (target: Set<string>, source: Set<string>) => {
      target.clear();
      for (const id of source) target.add(id);
    };
    replace(this.gauges, snapshot.gauges);
    replace(this.states, snapshot.states);
    replace(this.flags, snapshot.flags);
    replace(this.settings, snapshot.settings);
    replace(this.userParams, snapshot.userParams);
    Object.assign(this.params, snapshot.params);
    replaceSet(this.firedThresholds, snapshot.firedThresholds);
    replaceSet(this.frozen, snapshot.frozen);
    replaceSet(this.noInterrupt, snapshot.noInterrupt);
    replaceSet(this.unlockedWindows, snapshot.unlockedWindows);
    replaceSet(this.unlockedButtons, snapshot.unlockedButtons);
    replaceSet(this.consumed, snapshot.consumed);
    replaceSet(this.used, snapshot.used);
    replaceSet(this.expressionPins, snapshot.expressionPins);
    this.events = snapshot.events.map((event) => ({ ...event }));
    this.hand = snapshot.hand;
    this.lockMs = snapshot.lockMs;
    this.dialogueLock = snapshot.dialogueLock;
    this.autoApplying = snapshot.autoApplying;
    this.autoSpeedScale = snapshot.autoSpeedScale;
    this.elapsed = snapshot.elapsed;
    this.difficulty = this.difficulties.get(snapshot.difficultyId) ?? this.difficulty;
  }

  /** Advances World time, the input lock and decay by the hand. */
  update(dtMs: number): void {
    if (!isFiniteNumber(dtMs)) return;
    this.elapsed += dtMs;
    if (this.lockMs > 0) this.lockMs = Math.max(0, this.lockMs - dtMs);
    const decaying = this.decaying;
    for (let i = 0; i < decaying.length; i++) {
      const def = decaying[i];
      const perSecond = def.decay[this.hand];
      if (perSecond === 0) continue;
      const change = (perSecond * this.difficultyFactor(def.id, perSecond > 0) * dtMs) / 1000;
      // A rate that overflows to infinity times a frame of 0 ms is no change, not a gauge at NaN for good.
      if (Number.isNaN(change)) continue;
      const old = this.gauges.get(def.id) ?? def.initial;
      const next = clamp(old + change, def.min, def.max);
      this.gauges.set(def.id, next);
      checkThresholds(this, def, old, next);
    }
  }

  // ----- reading ----------------------------------------------------------------------------------

  gauge(id: string): number {
    return this.gauges.get(id) ?? 0;
  }

  state(id: string): number {
    return this.states.get(id) ?? 0;
  }

  flag(id: string): boolean {
    return this.flags.get(id) ?? false;
  }

  setting(id: string): number {
    return this.settings.get(id) ?? 0;
  }

  /** "hand" is the contact as text, "holdMs" and "dragCount" the running gesture's values, else a declared param. */
  param(name: string): number | string {
    if (name === "hand") return this.hand;
    if (name === "holdMs") return this.params.holdMs;
    if (name === "dragCount") return this.params.dragCount;
    return this.userParams.get(name) ?? 0;
  }

  get difficultyId(): string {
    return this.difficulty.id;
  }

  get time(): number {
    return this.elapsed;
  }

  get isLocked(): boolean {
    return this.lockMs > 0 || this.dialogueLock;
  }

  gaugeLabel(id: string): string {
    return this.gaugeDefs.get(id)?.label ?? id;
  }

  stateLabel(id: string): string {
    return this.stateDefs.get(id)?.label ?? id;
  }

  flagLabel(id: string): string {
    return labelOr(this.flagDefs.get(id)?.label, id);
  }

  settingLabel(id: string): string {
    return labelOr(this.settingDefs.get(id)?.label, id);
  }

  paramLabel(id: string): string {
    return labelOr(this.paramDefs.get(id)?.label, id);
  }

  difficultyLabel(id: string): string {
    return labelOr(this.difficulties.get(id)?.label, id);
  }

  stageLabel(id: string, index: number): string {
    const stage = this.stateDefs.get(id)?.stages?.[index];
    return isRecord(stage) && typeof stage.label === "string" ? stage.label : String(index);
  }

  isGaugeEnabled(id: string): boolean {
    return this.enabledGauges.has(id);
  }

  isFrozen(id: string): boolean {
    return this.frozen.has(id);
  }

  test(condition: unknown): boolean {
    return evaluate(condition, this);
  }

  /** The enabled gauges in the scene's order, as the bars and the test panel show them. */
  gaugeSnapshot(): GaugeReading[] {
    const readings: GaugeReading[] = [];
    for (const id of this.enabledGauges) {
      const def = this.gaugeDefs.get(id);
      if (!def) continue;
      readings.push({
        id,
        label: def.label,
        value: this.gauge(id),
        max: def.max,
        color: typeof def.doc.color === "string" ? def.doc.color : DEFAULT_GAUGE_COLOR,
        frozen: this.frozen.has(id),
      });
    }
    return readings;
  }

  stateSnapshot(): StateReading[] {
    return [...this.stateDefs.values()].map((def) => {
      const value = this.state(def.id);
      return { id: def.id, label: def.label, value, stageLabel: this.stageLabel(def.id, value) };
    });
  }

  // ----- gauges -----------------------------------------------------------------------------------

  /** The rule-bound change: scene check, frozen, difficulty scaling, clamping, level rules, thresholds, full gauge. */
  addGauge(id: string, amount: number, scaleByDifficulty = false): void {
    const def = this.gaugeDefs.get(id);
    if (!def || !this.enabledGauges.has(id) || !isFiniteNumber(amount)) return;
    if (amount > 0 && this.frozen.has(id)) return;
    const scaled = scaleByDifficulty ? amount * this.difficultyFactor(id, amount >= 0) : amount;
    if (Number.isNaN(scaled)) return;
    const old = this.gauges.get(id) ?? def.initial;
    const next = clamp(old + scaled, def.min, def.max);
    this.gauges.set(id, next);
    switch (def.level?.mode) {
      case "cumulative":
        applyCumulativeLevel(this, def, def.level, next);
        // Thresholds follow the value the gauge ends at: levels above a level's cap were never shown.
        checkThresholds(this, def, old, this.gauge(id));
        break;
      case "perLevel":
        applyPerLevel(this, def, def.level, next);
        break;
      case undefined:
        checkThresholds(this, def, old, next);
        if (next >= def.max && old < def.max) this.applyFullGauge(def);
        break;
    }
  }

  /** Stores the clamped value and nothing else: no thresholds, no full-gauge rule, no scene check. */
  setGauge(id: string, value: number): void {
    const def = this.gaugeDefs.get(id);
    if (def && isFiniteNumber(value)) this.gauges.set(id, clamp(value, def.min, def.max));
  }

  private difficultyFactor(gaugeId: string, positive: boolean): number {
    const scales = positive ? this.difficulty.gainScale : this.difficulty.decayScale;
    return isRecord(scales) && Object.hasOwn(scales, gaugeId) ? numberOr(scales[gaugeId], 1) : 1;
  }

  private applyFullGauge(def: GaugeDefinition): void {
    const onMax = def.doc.onMax;
    if (!isRecord(onMax) || onMax.type !== "interrupt") return;
    if (this.noInterrupt.has(def.id)) {
      this.logEvent("threshold", `${def.label} 満タン — 中断は無効化済み`, undefined, def.id);
      return;
    }
    const seconds = numberOr(onMax.seconds, 0);
    this.lockMs = Math.max(this.lockMs, seconds * 1000);
    this.hand = "none";
    // Stored as written, outside the range if the author says so.
    if (isFiniteNumber(onMax.resetTo)) this.gauges.set(def.id, onMax.resetTo);
    const reaction = typeof onMax.reaction === "string" ? onMax.reaction : undefined;
    this.logEvent("interrupt", `${def.label} 満タン — ${seconds}秒 操作不可`, reaction, def.id);
    if (reaction !== undefined) this.onReaction?.(reaction);
  }

  // ----- states -----------------------------------------------------------------------------------

  /**
   * An ordinary change checks pins, reversibility and the target stage's `requires`; `force` skips the
   * last two. The target is clamped first, so overshooting the last stage tests the stage it lands on.
   */
  setState(id: string, value: number, force = false): boolean {
    if (this.autoApplying && this.expressionPins.has(id)) return false;
    const def = this.stateDefs.get(id);
    if (!def || !isFiniteNumber(value)) return false;
    const old = this.states.get(id) ?? def.initial;
    const target = clampState(def, value);
    if (target === old) return true;
    if (!force && this.refusesChange(def, old, target)) return false;
    this.states.set(id, target);
    this.logEvent("stateChanged", `${def.label}: ${this.stageLabel(id, old)} → ${this.stageLabel(id, target)}`, undefined, id);
    if (def.stages && target > old) this.onStageEnter?.(id, target);
    return true;
  }

  stepState(id: string, by: number): boolean {
    return isFiniteNumber(by) && this.setState(id, this.state(id) + by);
  }

  /** Whether `stepState` would be accepted, and for stage states whether the target is a stage at all. */
  canStepState(id: string, by: number): boolean {
    if (this.autoApplying && this.expressionPins.has(id)) return false;
    const def = this.stateDefs.get(id);
    if (!def || !isFiniteNumber(by)) return false;
    const old = this.states.get(id) ?? def.initial;
    const wanted = old + by;
    if (def.stages && (wanted < 0 || wanted > def.stages.length - 1)) return false;
    const target = clampState(def, wanted);
    return target === old || !this.refusesChange(def, old, target);
  }

  /** Stores the clamped value with no check, event or callback. */
  presetState(id: string, value: number): void {
    const def = this.stateDefs.get(id);
    if (def && isFiniteNumber(value)) this.states.set(id, clampState(def, value));
  }

  /**
   * Whether an action's own effects (top level only) can all be carried out: a step that would be refused,
   * or a "setState" refused by reversibility or its stage's requirement, refuses the action as a whole.
   * Effects on undefined states are ignored when run, so they do not refuse anything.
   */
  canApplyEffects(effects: unknown): boolean {
    for (const raw of effectList(effects)) {
      const effect = narrowEffect(raw);
      if (effect?.type === "stepState") {
        if (this.stateDefs.has(effect.id) && !this.canStepState(effect.id, effect.by)) return false;
      } else if (effect?.type === "setState") {
        const def = this.stateDefs.get(effect.id);
        if (!def) continue;
        const old = this.state(effect.id);
        const target = clampState(def, effect.value);
        if (target !== old && this.refusesChange(def, old, target)) return false;
      }
    }
    return true;
  }

  private refusesChange(def: StateDefinition, old: number, target: number): boolean {
    if (!def.reversible && target < old) return true;
    if (def.stages && target > old) {
      const stage = def.stages[target];
      return isRecord(stage) && !this.test(stage.requires);
    }
    return false;
  }

  /** The hand leaves, and states marked for it go back to 0 (forced); other states keep their values. */
  handReset(): void {
    this.hand = "none";
    for (const def of this.stateDefs.values()) if (def.doc.resetOnHandReset === true) this.setState(def.id, 0, true);
  }

  // ----- flags, settings, params, difficulty ------------------------------------------------------

  /** Any id is stored: built-in flags such as "f_dialogue_active" need no declaration. */
  setFlag(id: string, value: boolean): void {
    this.flags.set(id, value === true);
  }

  setSetting(id: string, value: number | boolean): void {
    const def = this.settingDefs.get(id);
    const stored = def && settingValue(def, value);
    if (stored !== undefined) this.settings.set(id, stored);
  }

  toggleSetting(id: string): void {
    this.setSetting(id, this.setting(id) !== 0 ? 0 : 1);
  }

  setParam(id: string, value: number): void {
    const def = this.paramDefs.get(id);
    const stored = def && paramValue(def, value);
    if (stored !== undefined) this.userParams.set(id, stored);
  }

  setDifficulty(id: string): boolean {
    const difficulty = this.difficulties.get(id);
    if (difficulty) this.difficulty = difficulty;
    return difficulty !== undefined;
  }

  // ----- events -----------------------------------------------------------------------------------

  /** Appends with the current World time, keeping the newest 40. */
  logEvent(kind: WorldEventKind, message: string, reaction?: string, subject?: string): void {
    const event: WorldEvent = { kind, message, at: this.elapsed };
    if (reaction !== undefined) event.reaction = reaction;
    if (subject !== undefined) event.subject = subject;
    this.events.push(event);
    if (this.events.length > EVENT_LOG_SIZE) this.events.shift();
  }
}
