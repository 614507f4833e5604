import type { Slider, WindowDoc } from "../content/types";
import type { AutoRequest, SpeedStepRequest } from "../sim/effect";
import { isFiniteNumber } from "../sim/jsonValues";
import type { World } from "../sim/World";
import type { EngineState } from "./EngineState";
import { listOf } from "./layout/documentValues";

/** What auto-repeat reads of the engine and changes in it. */
export type AutoRepeatHost = Pick<
  EngineState,
  "actions" | "audio" | "fadePhase" | "isWindowVisible" | "lastOutcome" | "pendingSceneId" | "tryVaporSerifu"
  | "windowById" | "world"
>;

/** One auto-repeat of a window and track; `timer` counts seconds toward the next run. */
export interface AutoState {
  windowId: string;
  track: string;
  on: boolean;
  timer: number;
  tick: number;
  /** The action to repeat; without one, the last action of the track (or of the window). */
  action: string | null;
  /** A world flag that mirrors `on`: switching it off from an effect stops the repeat. */
  flag: string | null;
}

interface SavedAuto {
  windowId: string;
  action: string | null;
}

export interface SpeedStep {
  delta: number;
  cooldownMs: number;
  factor?: number;
  set?: number;
  cooldownFlag?: string;
}

const DEFAULT_SLOW_S = 1;
const DEFAULT_FAST_S = 0.4;
const DEFAULT_STROKE_STEPS = 4;
const MIN_INTERVAL_S = 0.02;
const DEFAULT_SE_MIN = 0.4;
const DEFAULT_SE_MAX = 1;

const clamp = (value: number, min: number, max: number) => Math.min(max, Math.max(min, value));
const keyOf = (windowId: string, track: string) => `${windowId}::${track}`;

/** Slider bounds with the smaller end first. */
export function sliderRange(slider: Slider): [number, number] {
  const min = isFiniteNumber(slider.min) ? slider.min : 0;
  const max = isFiniteNumber(slider.max) ? slider.max : 1;
  return [Math.min(min, max), Math.max(min, max)];
}

/** The window's first slider that sets the auto speed. */
export function autoSliderOf(window: WindowDoc): Slider | undefined {
  return listOf(window.sliders).find((slider) => slider.auto === true);
}

function strokeStepsOf(window: WindowDoc): number {
  return isFiniteNumber(window.strokeSteps) && window.strokeSteps > 0 ? window.strokeSteps : DEFAULT_STROKE_STEPS;
}

const hasStrokeSeconds = (window: WindowDoc): window is WindowDoc & { strokeSeconds: number } => isFiniteNumber(window.strokeSeconds);

/**
 * Repeats actions at a steady pace, as if the player kept stroking: entries by window and track, the
 * speed of each window (a fast switch or a factor from buttons, effects and sliders), and the tracks that
 * effects stopped so that they can be resumed.
 */
export class AutoRepeat {
  readonly entries = new Map<string, AutoState>();
  readonly autoFast = new Set<string>();
  readonly autoSpeedFactor = new Map<string, number>();
  readonly speedStepAt = new Map<string, number>();
  /** Flag id → world time at which the flag goes false again. */
  readonly speedCooldownFlags = new Map<string, number>();
  readonly savedAutoByTrack = new Map<string, SavedAuto>();

  clear(): void {
    this.entries.clear();
    this.autoFast.clear();
    this.autoSpeedFactor.clear();
    this.speedStepAt.clear();
    this.speedCooldownFlags.clear();
    this.savedAutoByTrack.clear();
  }

  /** The hand leaves: every repeat stops and forgets what it repeated. */
  switchAllOff(): void {
    for (const entry of this.entries.values()) {
      entry.on = false;
      entry.timer = 0;
      entry.action = null;
    }
  }

  firstWindowId(): string | undefined {
    return this.entries.values().next().value?.windowId;
  }

  isOn(windowId: string, track: string): boolean {
    return this.entries.get(keyOf(windowId, track))?.on === true;
  }

  isFast(windowId: string): boolean {
    return this.autoFast.has(windowId);
  }

  private entry(windowId: string, track: string): AutoState {
    const key = keyOf(windowId, track);
    let entry = this.entries.get(key);
    if (!entry) {
      entry = { windowId, track, on: false, timer: 0, tick: 0, action: null, flag: null };
      this.entries.set(key, entry);
    }
    return entry;
  }

  private anyOn(windowId?: string): boolean {
    for (const entry of this.entries.values()) if (entry.on && (windowId === undefined || entry.windowId === windowId)) return true;
    return false;
  }

  /** Switches an entry: `on` null flips it. An empty `action` clears the entry's own action. */
  setAuto(engine: AutoRepeatHost, windowId: string, on: boolean | null, track: string, action: string | undefined, flag: string | undefined): void {
    const entry = this.entry(windowId, track);
    entry.on = on ?? !entry.on;
    entry.timer = 0;
    entry.tick = 0;
    if (action !== undefined) entry.action = action === "" ? null : action;
    entry.flag = flag ?? null;
    if (flag !== undefined) engine.world.setFlag(flag, entry.on);
    if (!entry.on && !this.anyOn(windowId) && engine.world.hand === "active") engine.world.hand = "resting";
    engine.lastOutcome = `オート${track === "" ? "" : `[${track}]`} ${entry.on ? "ON" : "OFF"}（${windowId}）`;
  }

  toggleSpeed(engine: AutoRepeatHost, windowId: string): void {
    if (this.autoFast.has(windowId)) this.autoFast.delete(windowId);
    else this.autoFast.add(windowId);
    engine.lastOutcome = `速度 ${this.autoFast.has(windowId) ? "fast" : "slow"}（${windowId}）`;
  }

  speedStep(engine: AutoRepeatHost, windowId: string, step: SpeedStep): void {
    const window = engine.windowById(windowId);
    if (!window) return;
    const now = engine.world.time;
    if (step.cooldownMs > 0) {
      const last = this.speedStepAt.get(windowId);
      if (last !== undefined && now >= last && now - last < step.cooldownMs) return;
      this.speedStepAt.set(windowId, now);
      if (step.cooldownFlag !== undefined) {
        engine.world.setFlag(step.cooldownFlag, true);
        this.speedCooldownFlags.set(step.cooldownFlag, now + step.cooldownMs);
      }
    }
    const current = this.factorOf(window) ?? (hasStrokeSeconds(window) ? 1 : 0.5);
    let next: number;
    if (isFiniteNumber(step.set)) next = step.set;
    else if (isFiniteNumber(step.factor) && step.factor > 0) next = current * step.factor;
    else next = current + step.delta;
    const slider = autoSliderOf(window);
    const [min, max] = hasStrokeSeconds(window) && slider ? sliderRange(slider) : [0, 1];
    next = clamp(next, min, max);
    this.autoSpeedFactor.set(windowId, next);
    engine.lastOutcome = `速度 ${next.toFixed(2)}（${windowId}）`;
  }

  /** The window's factor, else the initial value of its auto slider. */
  private factorOf(window: WindowDoc): number | undefined {
    const initial = autoSliderOf(window)?.initial;
    return this.autoSpeedFactor.get(window.id) ?? (isFiniteNumber(initial) ? initial : undefined);
  }

  /** Seconds between two runs. */
  autoInterval(window: WindowDoc): number {
    const factor = this.autoSpeedFactor.get(window.id);
    if (hasStrokeSeconds(window)) {
      return Math.max(MIN_INTERVAL_S, ((this.factorOf(window) ?? 1) * window.strokeSeconds) / strokeStepsOf(window));
    }
    const slow = isFiniteNumber(window.autoSpeed?.slow) ? window.autoSpeed.slow : DEFAULT_SLOW_S;
    const fast = isFiniteNumber(window.autoSpeed?.fast) ? window.autoSpeed.fast : DEFAULT_FAST_S;
    if (factor !== undefined) return Math.max(MIN_INTERVAL_S, slow + (fast - slow) * clamp(factor, 0, 1));
    return this.autoFast.has(window.id) ? fast : slow;
  }

  /** How much the speed multiplies the gauge changes of effects that scale with it. */
  autoSpeedGaugeScale(window: WindowDoc): number {
    const slider = autoSliderOf(window);
    const s = slider && isFiniteNumber(slider.initial) ? slider.initial : 1;
    const n = this.autoSpeedFactor.get(window.id) ?? s;
    if (s <= 0 || n <= 0) return 1;
    if (!hasStrokeSeconds(window)) return n / s;
    const atFast = window.gaugeSpeedAtFast;
    // A stroke's length is the factor: shorter strokes (faster) give less per stroke unless told otherwise.
    if (!isFiniteNumber(atFast) || n >= s) return s / n;
    const sliderMin = slider ? sliderRange(slider)[0] : s;
    const r = s === sliderMin ? 1 : clamp((s - n) / (s - sliderMin), 0, 1);
    return 1 + (atFast - 1) * r;
  }

  /** 0 slow … 1 fast. */
  autoSpeedFraction(window: WindowDoc): number {
    const factor = this.autoSpeedFactor.get(window.id);
    if (factor === undefined) return this.autoFast.has(window.id) ? 0.8 : 0.5;
    if (!hasStrokeSeconds(window)) return clamp(factor, 0, 1);
    const slider = autoSliderOf(window);
    const [min, max] = slider ? sliderRange(slider) : [0, 1];
    return max === min ? 0.5 : clamp((max - factor) / (max - min), 0, 1);
  }

  seVolumeForSpeed(window: WindowDoc): number {
    const min = isFiniteNumber(window.autoSeVolume?.min) ? window.autoSeVolume.min : DEFAULT_SE_MIN;
    const max = isFiniteNumber(window.autoSeVolume?.max) ? window.autoSeVolume.max : DEFAULT_SE_MAX;
    return min + (max - min) * this.autoSpeedFraction(window);
  }

  setFactor(window: WindowDoc, value: number): void {
    this.autoSpeedFactor.set(window.id, hasStrokeSeconds(window) ? value : clamp(value, 0, 1));
  }

  factor(window: WindowDoc): number | undefined {
    return this.autoSpeedFactor.get(window.id);
  }

  /** Runs what is due; nothing while the world is locked or a scene change is on its way. */
  update(engine: AutoRepeatHost, dtMs: number): void {
    const { world, actions } = engine;
    if (this.entries.size === 0 || world.isLocked || engine.pendingSceneId !== null || engine.fadePhase === "out") return;
    let ran = false;
    for (const entry of [...this.entries.values()]) {
      if (!entry.on) continue;
      if (entry.flag !== null && !world.flag(entry.flag)) {
        entry.on = false;
        continue;
      }
      const window = engine.windowById(entry.windowId);
      if (!window || !engine.isWindowVisible(window)) continue;
      const actionId =
        entry.action ?? (entry.track !== "" ? actions.lastActionByTrack.get(entry.track) : actions.lastActionByWindow.get(entry.windowId));
      if (actionId === undefined) continue;
      ran = true;
      entry.timer += dtMs / 1000;
      const interval = this.autoInterval(window);
      while (entry.timer >= interval) {
        entry.timer -= interval;
        this.runOnce(engine, entry, window, actionId);
      }
    }
    if (ran) world.hand = "active";
  }

  private runOnce(engine: AutoRepeatHost, entry: AutoState, window: WindowDoc, actionId: string): void {
    const { world, actions } = engine;
    world.params.holdMs = 0;
    world.params.dragCount = 0;
    world.autoApplying = true;
    world.autoSpeedScale = this.autoSpeedGaugeScale(window);
    const outcome = actions.run(actionId, entry.windowId);
    this.drainRequests(engine, entry.windowId);
    world.autoApplying = false;
    if (outcome === "executed") {
      entry.tick = (entry.tick + 1) % (hasStrokeSeconds(window) ? strokeStepsOf(window) : 1);
      if (entry.tick === 0) engine.tryVaporSerifu("stroke");
    }
    const volume = this.seVolumeForSpeed(window);
    const se = actions.takeSe();
    if (se !== null) engine.audio.play(se, volume, "se");
    const chain = actions.takeSeChain();
    if (chain !== null) engine.audio.playChain(chain, volume);
  }

  expireCooldownFlags(world: World): void {
    if (this.speedCooldownFlags.size === 0) return;
    for (const [flag, until] of this.speedCooldownFlags) {
      if (world.time < until) continue;
      world.setFlag(flag, false);
      this.speedCooldownFlags.delete(flag);
    }
  }

  /** Carries out the auto-repeat and speed requests that the runner's effects left. */
  drainRequests(engine: AutoRepeatHost, defaultWindow: string): void {
    for (const request of engine.actions.takePendingAutos()) this.applyAutoRequest(engine, request, defaultWindow);
    for (const request of engine.actions.takePendingSpeedSteps()) this.applySpeedStepRequest(engine, request, defaultWindow);
  }

  private applyAutoRequest(engine: AutoRepeatHost, request: AutoRequest, defaultWindow: string): void {
    const { actions, world } = engine;
    const track = typeof request.track === "string" && request.track !== "" ? request.track : undefined;
    if (request.idle === true && track !== undefined) {
      for (const entry of this.entriesOf(track)) {
        entry.action = null;
        entry.timer = 0;
      }
      actions.lastActionByTrack.delete(track);
    } else if (request.restore === true && track !== undefined) {
      const saved = this.savedAutoByTrack.get(track);
      if (!saved) return;
      this.savedAutoByTrack.delete(track);
      if (saved.action !== null) actions.lastActionByTrack.set(track, saved.action);
      const entry = this.entry(saved.windowId, track);
      entry.on = true;
      entry.action = null;
    } else if (request.on !== true && track !== undefined) {
      for (const entry of this.entriesOf(track)) {
        if (!entry.on) continue;
        this.savedAutoByTrack.set(track, { windowId: entry.windowId, action: entry.action ?? actions.lastActionByTrack.get(track) ?? null });
        entry.on = false;
        entry.timer = 0;
        entry.action = null;
        if (entry.flag !== null) world.setFlag(entry.flag, false);
      }
      actions.lastActionByTrack.delete(track);
      if (!this.anyOn() && world.hand === "active") world.hand = "resting";
    } else {
      this.setAuto(engine, request.window ?? defaultWindow, request.on === true, track ?? "", request.action, request.flag);
    }
  }

  private applySpeedStepRequest(engine: AutoRepeatHost, request: SpeedStepRequest, defaultWindow: string): void {
    this.speedStep(engine, request.window ?? defaultWindow, {
      delta: isFiniteNumber(request.delta) ? request.delta : 0,
      cooldownMs: isFiniteNumber(request.cooldownMs) ? request.cooldownMs : 0,
      factor: request.factor,
      set: request.set,
      cooldownFlag: request.cooldownFlag,
    });
  }

  private entriesOf(track: string): AutoState[] {
    return [...this.entries.values()].filter((entry) => entry.track === track);
  }
}
