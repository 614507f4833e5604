import type {
  ActionDoc,
  AdvanceMode,
  DialogueDoc,
  IdleReset,
  PresetEntry,
  ReactionDoc,
  SceneDoc,
  StateReset,
} from "../content/types";
import {
  advanceModeOf,
  conversationOf,
  dialogueLines,
  joinedLines,
  presetEntries,
  type Conversation,
} from "./Conversation";
import { identified, labelOr } from "./definitions";
import {
  effectList,
  isDelayable,
  mayStartTalk,
  narrowEffect,
  type AutoRequest,
  type Effect,
  type SpeedStepRequest,
} from "./effect";
import { isFiniteNumber, isNumberArray, isRecord, isStringArray, numberOr } from "./jsonValues";
import {
  clearPresentation,
  dropExpired,
  emptyPresentation,
  expireAll,
  showBubble,
  showFace,
  type Presentation,
} from "./Presentation";
import { refusalReason } from "./failingPart";
import { pickIndex, type RandomSource } from "./random";
import { chooseReactionSound } from "./reactionSound";
import { speechFrameKey } from "./speechFrame";
import type { World } from "./World";

export type RunOutcome = "executed" | "refused" | "locked" | "unknown";

interface ScheduledBatch {
  at: number;
  effects: readonly unknown[];
  /** Holds speech, so a conversation may be about to start (effects after a dialogue wait for it). */
  startsTalk: boolean;
}

interface ScheduledIdle {
  at: number;
  kind: "dialogue" | "touch";
}

/** Hops an action may forward before the chain is given up as "unknown". */
const MAX_FORWARD_DEPTH = 4;
/** How long a "say" line, or a reaction's bubble or face without its own time, stays up. */
const DEFAULT_SHOW_MS = 3500;
const DEFAULT_LINE_MS = 2300;
const NO_AUTOS: readonly AutoRequest[] = Object.freeze([]);
const NO_SPEED_STEPS: readonly SpeedStepRequest[] = Object.freeze([]);

/**
 * Turns requests to run actions into changes of the World and into things to present: reactions,
 * conversations, sounds, and requests (scene, auto-repeat, speed) that the scene runtime takes.
 * Nothing here throws on bad content: missing records warn on the console and are skipped.
 */
export class ActionRunner {
  readonly world: World;
  actions = new Map<string, ActionDoc>();
  reactions = new Map<string, ReactionDoc>();
  dialogues = new Map<string, DialogueDoc>();
  dialogue: Conversation | null = null;
  readonly active: Presentation = emptyPresentation();
  readonly sayCursors = new Map<string, number>();
  readonly seCursors = new Map<string, number>();
  readonly seLast = new Map<string, string>();
  readonly lastActionByWindow = new Map<string, string>();
  readonly lastActionByTrack = new Map<string, string>();
  readonly cooldowns = new Map<string, number>();
  scheduled: ScheduledBatch[] = [];
  scheduledIdle: ScheduledIdle[] = [];
  pendingAfterDialogue: unknown[] = [];
  /** The project's click pause (`reactionDelayMs`), set by the scene runtime. */
  clickDelayMs = 0;
  /** Why the latest refused run was refused, in the condition editor's words with the live values. */
  lastRefusal = "";
  pendingAutos: AutoRequest[] = [];
  pendingSpeedSteps: SpeedStepRequest[] = [];
  pendingScene: string | null = null;
  idleReset: IdleReset | undefined;
  dialogueEndSet: StateReset[] = [];
  lastTouchAt = 0;
  touchIdleArmed = false;
  onDialogueStart: (() => void) | null = null;
  onDialogueEnd: (() => void) | null = null;

  private scene!: SceneDoc;
  private readonly random: RandomSource;

  constructor(world: World, scene: SceneDoc, random: RandomSource = Math.random) {
    this.world = world;
    this.random = random;
    // The World names reactions and dialogues from thresholds and full gauges; the runner is what plays them.
    world.onReaction = (id) => this.playReaction(id);
    world.onDialogue = (id) => this.startDialogue(id);
    this.load(scene);
  }

  /** Takes the scene's records; unless `keep`, forgets everything that was running or waiting. */
  load(scene: SceneDoc, keep = false): void {
    this.scene = scene;
    this.actions = new Map(identified(scene.actions).map((doc) => [doc.id, doc]));
    this.reactions = new Map(identified(scene.reactions).map((doc) => [doc.id, doc]));
    this.dialogues = new Map(identified(scene.dialogues).map((doc) => [doc.id, doc]));
    this.idleReset = isRecord(scene.idleReset) ? scene.idleReset : undefined;
    this.dialogueEndSet = Array.isArray(scene.dialogueEndSet) ? scene.dialogueEndSet : [];
    if (keep) return;
    this.dialogue = null;
    this.world.dialogueLock = false;
    this.world.expressionPins.clear();
    this.sayCursors.clear();
    this.seCursors.clear();
    this.seLast.clear();
    clearPresentation(this.active);
    this.scheduled = [];
    this.scheduledIdle = [];
    this.pendingAfterDialogue = [];
    this.cooldowns.clear();
    this.lastActionByWindow.clear();
    this.lastActionByTrack.clear();
    this.lastTouchAt = 0;
    this.touchIdleArmed = false;
  }

  get(id: string): ActionDoc | undefined {
    return this.actions.get(id);
  }

  get dialogueActive(): boolean {
    return this.dialogue !== null;
  }

  /** A conversation has begun and one of its lines (or the pause after it) is up. */
  private get lineShowing(): boolean {
    return this.dialogue !== null && this.dialogue.pendingUntil === undefined;
  }

  /** A scheduled batch would put speech up (a conversation may be about to start). */
  get talkStarting(): boolean {
    for (const batch of this.scheduled) if (batch.startsTalk) return true;
    return false;
  }

  /** The running line waits for a click: its mode is "click" and the conversation holds the lock. */
  get dialogueClickAdvance(): boolean {
    const conversation = this.dialogue;
    return (
      conversation !== null &&
      conversation.pendingUntil === undefined &&
      conversation.lock &&
      advanceModeOf(conversation) === "click"
    );
  }

  // ----- actions ----------------------------------------------------------------------------------

  /**
   * Runs an action from a window. `byPlayer` (gestures, commands, ordinary buttons) brings the click
   * pause and counts as a touch; `ignoreLock` lets lock-safe buttons through.
   */
  run(actionId: string, windowId: string, depth = 0, byPlayer = false, ignoreLock = false): RunOutcome {
    if (this.world.isLocked && !ignoreLock) return "locked";
    if (depth > MAX_FORWARD_DEPTH) return "unknown";
    const action = this.actions.get(actionId);
    if (!action) {
      console.warn(`アクション "${actionId}" が見つかりません`);
      return "unknown";
    }
    if (!this.world.test(action.requires) || !this.world.canApplyEffects(action.effects)) {
      if (typeof action.forwardTo === "string") return this.run(action.forwardTo, windowId, depth + 1, byPlayer);
      // Read before `onRefused` runs: its effects may change the very values the author needs to see.
      this.lastRefusal = refusalReason(action.requires, action.effects, this.world);
      if (Array.isArray(action.onRefused)) {
        this.runEffects(action.onRefused);
        this.world.logEvent("refused", `拒否: ${labelOr(action.label, action.id)} — ${this.lastRefusal}`);
      }
      return "refused";
    }
    const firstReaction = this.takeFirstTime(action);
    if (byPlayer && this.clickDelayMs > 0) this.runWithClickPause(action.effects);
    else this.runEffects(action.effects);
    if (firstReaction !== undefined) this.playReaction(firstReaction);
    this.lastActionByWindow.set(windowId, action.id);
    if (typeof action.track === "string") this.lastActionByTrack.set(action.track, action.id);
    if (byPlayer) {
      this.lastTouchAt = this.world.time;
      this.touchIdleArmed = true;
    }
    return "executed";
  }

  private takeFirstTime(action: ActionDoc): string | undefined {
    const firstTime = action.firstTime;
    if (!isRecord(firstTime) || typeof firstTime.flag !== "string" || this.world.flag(firstTime.flag)) return undefined;
    this.world.setFlag(firstTime.flag, true);
    return typeof firstTime.reaction === "string" ? firstTime.reaction : undefined;
  }

  // Gauge changes, sounds and reactions answer the touch at once; state, flag and speech changes
  // follow after the pause, so that the player sees the touch land before the scene reacts.
  private runWithClickPause(effects: unknown): void {
    const now: Effect[] = [];
    const later: unknown[] = [];
    for (const raw of effectList(effects)) {
      const effect = narrowEffect(raw);
      if (effect && isDelayable(effect)) later.push(raw);
      else if (effect) now.push(effect);
    }
    // Scheduled first, so that an "afterDialogue" among the immediate effects waits for the speech.
    if (later.length > 0) this.schedule(this.world.time + this.clickDelayMs, later);
    for (const effect of now) this.applyEffect(effect);
  }

  /** Applies an effect list at once, in order (scene and stage entry effects, refusals, leaving a line). */
  runEffects(effects: unknown): void {
    for (const raw of effectList(effects)) {
      const effect = narrowEffect(raw);
      if (effect) this.applyEffect(effect);
    }
  }

  private schedule(at: number, effects: readonly unknown[]): void {
    this.scheduled.push({ at, effects, startsTalk: mayStartTalk(effects) });
  }

  private applyEffect(effect: Effect): void {
    const world = this.world;
    switch (effect.type) {
      case "gauge":
        world.addGauge(
          effect.id,
          effect.scaleByAutoSpeed === true ? effect.add * world.autoSpeedScale : effect.add,
          effect.scaleByDifficulty === true,
        );
        break;
      case "setState":
        world.setState(effect.id, effect.value);
        break;
      case "stepState":
        world.stepState(effect.id, effect.by);
        break;
      case "toggleState":
        world.setState(effect.id, world.state(effect.id) === effect.a ? effect.b : effect.a);
        break;
      case "setFlag":
        world.setFlag(effect.id, effect.value);
        break;
      case "toggleFlag":
        world.setFlag(effect.id, !world.flag(effect.id));
        break;
      case "setHand":
        world.hand = effect.contact;
        break;
      case "setDifficulty":
        world.setDifficulty(effect.id);
        break;
      case "reaction":
        this.playReaction(effect.id);
        break;
      case "dialogue":
        this.startDialogue(effect.id);
        break;
      case "talk":
        this.startTalk(effect.ids, effect.advance, effect.autoMs, effect.lock ?? true, effect.startDelayMs ?? 0);
        break;
      case "say":
        this.say(effect.id);
        break;
      case "random":
        this.applyRandom(effect);
        break;
      case "faceRoll":
        this.applyFaceRoll(effect);
        break;
      case "delay":
        this.schedule(world.time + Math.max(0, effect.ms), effect.effects);
        break;
      case "afterDialogue":
        if (this.dialogue !== null || this.talkStarting) this.pendingAfterDialogue.push(...effect.effects);
        else this.runEffects(effect.effects);
        break;
      case "lockDialogue":
        if (this.dialogue !== null) {
          this.dialogue.lock = true;
          world.dialogueLock = true;
        }
        break;
      case "undim":
        for (const id of effect.ids) world.used.delete(id);
        break;
      case "gotoScene":
        this.pendingScene = effect.id;
        break;
      case "auto":
        this.pendingAutos.push(effect);
        break;
      case "speedStep":
        this.pendingSpeedSteps.push(effect);
        break;
    }
  }

  /** A cooldown key counts only when it is a non-empty text. */
  private coolingDown(key: string | undefined): boolean {
    return key !== undefined && key !== "" && this.world.time < (this.cooldowns.get(key) ?? -Infinity);
  }

  private startCooldown(key: string | undefined, ms: number | undefined): void {
    if (key !== undefined && key !== "" && ms !== undefined) this.cooldowns.set(key, this.world.time + ms);
  }

  private applyRandom(effect: Extract<Effect, { type: "random" }>): void {
    if (this.coolingDown(effect.cooldownKey) || !this.world.test(effect.when)) return;
    // A failed draw starts no cooldown: the next touch gets its own chance.
    if (this.random() >= effect.chance) return;
    this.startCooldown(effect.cooldownKey, effect.cooldownMs);
    this.runEffects(effect.effects);
  }

  private applyFaceRoll(effect: Extract<Effect, { type: "faceRoll" }>): void {
    if (this.coolingDown(effect.cooldownKey)) return;
    const band = effect.bands.find((candidate) => this.world.test(candidate.when));
    if (!band) return;
    let changed = false;
    for (const part of band.parts) {
      if (part.options.length === 0) continue;
      const before = this.world.state(part.state);
      this.world.setState(part.state, part.options[pickIndex(this.random, part.options.length)]);
      if (this.world.state(part.state) !== before) changed = true;
    }
    if (changed) this.startCooldown(effect.cooldownKey, effect.cooldownMs);
  }

  // ----- reactions and "say" ----------------------------------------------------------------------

  playReaction(id: string): void {
    const reaction = this.reactions.get(id);
    if (!reaction) {
      console.warn(`リアクション "${id}" が見つかりません`);
      return;
    }
    const now = this.world.time;
    const { face, serifu, se } = reaction;
    if (isRecord(face) && isNumberArray(face.pick) && face.pick.length > 0) {
      showFace(this.active, face.pick[pickIndex(this.random, face.pick.length)], now + numberOr(face.holdMs, DEFAULT_SHOW_MS));
    }
    if (isRecord(serifu) && isStringArray(serifu.pick) && serifu.pick.length > 0 && !this.lineShowing) {
      const text = serifu.pick[pickIndex(this.random, serifu.pick.length)];
      showBubble(this.active, speechFrameKey(this.scene, ""), text, now + numberOr(serifu.ms, DEFAULT_SHOW_MS));
    }
    if (isRecord(se) && isStringArray(se.pick) && se.pick.length > 0) {
      // The queued sound replaces one that the scene runtime has not taken yet.
      const chosen = chooseReactionSound(id, se.pick, se.order, this, this.random);
      if ("chain" in chosen) this.active.pendingSeChain = chosen.chain;
      else this.active.pendingSe = chosen.single;
    }
    if (isFiniteNumber(reaction.lockMs)) this.world.lockMs = Math.max(this.world.lockMs, reaction.lockMs);
  }

  /** Shows the dialogue's next line as a lone bubble; past the end the last line repeats. */
  say(id: string): void {
    // A passing line would take the conversation's bubble, and the line under it would never be read.
    if (this.lineShowing) return;
    const doc = this.dialogues.get(id);
    const lines = doc ? dialogueLines(doc) : [];
    if (!doc || lines.length === 0) {
      console.warn(`会話 "${id}" が見つからないか空です`);
      return;
    }
    const cursor = this.sayCursors.get(id) ?? 0;
    const line = lines[Math.min(cursor, lines.length - 1)];
    const until = this.world.time + numberOr(doc.autoMs, DEFAULT_SHOW_MS);
    showBubble(this.active, speechFrameKey(this.scene, speakerOf(line)), textOf(line), until, speakerOf(line));
    if (isFiniteNumber(line.face)) showFace(this.active, line.face, until);
    if (typeof line.se === "string") this.active.pendingSe = line.se;
    this.sayCursors.set(id, cursor + 1);
  }

  // ----- conversations ----------------------------------------------------------------------------

  /** Starts a dialogue at its first line, replacing any running conversation. */
  startDialogue(id: string): void {
    const doc = this.dialogues.get(id);
    const lines = doc ? dialogueLines(doc) : [];
    if (!doc || lines.length === 0) {
      console.warn(`会話 "${id}" が見つからないか空です`);
      return;
    }
    const conversation = conversationOf(lines, doc.advance, doc.autoMs, doc.lock !== false);
    this.dialogue = conversation;
    this.onDialogueStart?.();
    this.world.dialogueLock = conversation.lock;
    this.showLine(conversation);
  }

  /** Plays several dialogues as one conversation; ignored while one runs or when no lines are found. */
  startTalk(ids: readonly string[], advance: AdvanceMode | undefined, autoMs: number | undefined, lock: boolean, startDelayMs: number): void {
    if (this.dialogue !== null) return;
    const docs = ids.flatMap((id) => this.dialogues.get(id) ?? []);
    const lines = joinedLines(docs);
    if (lines.length === 0) return;
    const delayed = startDelayMs > 0;
    const conversation = conversationOf(lines, advance, autoMs, lock, delayed ? this.world.time + startDelayMs : undefined);
    this.dialogue = conversation;
    // The lock is taken at once, so that nothing else starts during the delay.
    if (lock) this.world.dialogueLock = true;
    if (!delayed) this.begin(conversation);
  }

  private begin(conversation: Conversation): void {
    conversation.pendingUntil = undefined;
    this.onDialogueStart?.();
    this.showLine(conversation);
  }

  private showLine(conversation: Conversation): void {
    const line = conversation.lines[conversation.index];
    const world = this.world;
    this.active.bubbles.clear();
    showBubble(this.active, speechFrameKey(this.scene, speakerOf(line)), textOf(line), Infinity, speakerOf(line));
    if (isFiniteNumber(line.face)) showFace(this.active, line.face, Infinity);
    if (typeof line.se === "string") this.active.pendingSe = line.se;
    world.expressionPins.clear();
    for (const entry of presetEntries(line.set)) {
      if (typeof entry.value === "boolean") {
        world.setFlag(entry.id, entry.value);
      } else {
        world.setState(entry.id, entry.value);
        world.expressionPins.add(entry.id);
      }
    }
    conversation.lineUntil = world.time + (conversation.autoMs ?? this.defaultLineMs());
  }

  /** The declared param "talk_feel" sets the pace of lines without their own time. */
  private defaultLineMs(): number {
    const feel = this.world.userParams.get("talk_feel");
    return feel === undefined ? DEFAULT_LINE_MS : Math.max(100, Math.round(feel));
  }

  /** The player leaves the current line: its leaving actions run, then the pause, the next line or the end. */
  advanceDialogue(): void {
    const conversation = this.dialogue;
    if (conversation === null || conversation.pendingUntil !== undefined) return;
    if (conversation.gapUntil !== undefined) {
      conversation.gapUntil = undefined;
      this.showNextLine(conversation);
      return;
    }
    const line = conversation.lines[conversation.index];
    if (typeof line.seAfter === "string") this.active.pendingSe = line.seAfter;
    for (const entry of presetEntries(line.setAfter)) this.applyPreset(entry);
    this.runEffects(line.effectsAfter);
    // The leaving effects may have started or cancelled a conversation of their own.
    if (this.dialogue !== conversation) return;
    const waitMs = numberOr(line.waitAfterMs, 0);
    if (waitMs > 0) {
      conversation.gapUntil = this.world.time + waitMs;
      return;
    }
    this.showNextLine(conversation);
  }

  private applyPreset(entry: PresetEntry): void {
    if (typeof entry.value === "boolean") this.world.setFlag(entry.id, entry.value);
    else this.world.setState(entry.id, entry.value);
  }

  private showNextLine(conversation: Conversation): void {
    if (conversation.index + 1 < conversation.lines.length) {
      conversation.index += 1;
      this.showLine(conversation);
    } else {
      this.endDialogue();
    }
  }

  private endDialogue(): void {
    const world = this.world;
    this.dialogue = null;
    world.dialogueLock = false;
    world.expressionPins.clear();
    for (const reset of this.dialogueEndSet) {
      if (!isRecord(reset) || typeof reset.id !== "string") continue;
      if ("value" in reset && isFiniteNumber(reset.value)) world.setState(reset.id, reset.value);
      else if ("fromState" in reset && typeof reset.fromState === "string") world.setState(reset.id, world.state(reset.fromState));
    }
    this.onDialogueEnd?.();
    const dialogueMs = this.idleReset?.dialogueMs;
    if (isFiniteNumber(dialogueMs)) this.scheduledIdle.push({ at: world.time + dialogueMs, kind: "dialogue" });
    // A stage entry run by the end set may already have started the next conversation; its speech stays.
    if (this.dialogue === null) expireAll(this.active, world.time);
    this.runAfterDialogue();
  }

  private runAfterDialogue(): void {
    const waiting = this.pendingAfterDialogue;
    this.pendingAfterDialogue = [];
    this.runEffects(waiting);
  }

  /** Stops the conversation without its end effects (scene entry). */
  cancelDialogue(): void {
    const conversation = this.dialogue;
    this.dialogue = null;
    this.world.dialogueLock = false;
    this.world.expressionPins.clear();
    this.pendingAfterDialogue = [];
    // Only a conversation that has begun was announced to the scene runtime.
    if (conversation !== null && conversation.pendingUntil === undefined) this.onDialogueEnd?.();
  }

  // ----- frame update -----------------------------------------------------------------------------

  /** Once per frame, after the World's update: expiry, timed effects, idle resets, the conversation. */
  update(): void {
    const now = this.world.time;
    dropExpired(this.active, now);
    this.runDueBatches(now);
    // Effects queued for a conversation that a batch was to start but did not (a "say", a missing dialogue).
    if (this.pendingAfterDialogue.length > 0 && this.dialogue === null && !this.talkStarting) this.runAfterDialogue();
    this.runDueIdleResets(now);
    const conversation = this.dialogue;
    if (conversation !== null) {
      if (conversation.pendingUntil !== undefined) {
        if (now >= conversation.pendingUntil) this.begin(conversation);
      } else if (conversation.gapUntil !== undefined) {
        if (now >= conversation.gapUntil) {
          conversation.gapUntil = undefined;
          this.showNextLine(conversation);
        }
      } else if (!this.dialogueClickAdvance && now >= conversation.lineUntil) {
        this.advanceDialogue();
      }
    }
    if (this.dialogue === null) this.applyTouchIdle(now);
  }

  private runDueBatches(now: number): void {
    if (!hasDue(this.scheduled, now)) return;
    const due = this.scheduled.filter((batch) => batch.at <= now);
    // Batches that the due ones schedule join the list now and wait for a later update.
    this.scheduled = this.scheduled.filter((batch) => batch.at > now);
    for (const batch of due) this.runEffects(batch.effects);
  }

  private runDueIdleResets(now: number): void {
    if (!hasDue(this.scheduledIdle, now)) return;
    const due = this.scheduledIdle.filter((idle) => idle.at <= now);
    this.scheduledIdle = this.scheduledIdle.filter((idle) => idle.at > now);
    for (const idle of due) if (this.dialogue === null) this.applyIdleBand(idle.kind);
  }

  private applyTouchIdle(now: number): void {
    const touchMs = this.idleReset?.touchMs;
    if (!isFiniteNumber(touchMs) || !this.touchIdleArmed || this.world.isLocked || now - this.lastTouchAt < touchMs) return;
    this.applyIdleBand("touch");
    this.touchIdleArmed = false;
  }

  private applyIdleBand(kind: "dialogue" | "touch"): void {
    const bands = Array.isArray(this.idleReset?.bands) ? this.idleReset.bands : [];
    const band = bands.find((candidate) => isRecord(candidate) && candidate.kind === kind && this.world.test(candidate.when));
    if (!band || !Array.isArray(band.set)) return;
    for (const entry of band.set) {
      if (isRecord(entry) && typeof entry.id === "string" && isFiniteNumber(entry.value)) this.world.setState(entry.id, entry.value);
    }
  }

  // ----- hand-off to the scene runtime ------------------------------------------------------------

  takeSe(): string | null {
    const se = this.active.pendingSe;
    this.active.pendingSe = null;
    return se;
  }

  takeSeChain(): string[] | null {
    const chain = this.active.pendingSeChain;
    this.active.pendingSeChain = null;
    return chain;
  }

  takePendingAutos(): readonly AutoRequest[] {
    if (this.pendingAutos.length === 0) return NO_AUTOS;
    const requests = this.pendingAutos;
    this.pendingAutos = [];
    return requests;
  }

  takePendingSpeedSteps(): readonly SpeedStepRequest[] {
    if (this.pendingSpeedSteps.length === 0) return NO_SPEED_STEPS;
    const requests = this.pendingSpeedSteps;
    this.pendingSpeedSteps = [];
    return requests;
  }

  /** The last "gotoScene" made before this call wins. */
  takeSceneRequest(): string | null {
    const scene = this.pendingScene;
    this.pendingScene = null;
    return scene;
  }

  /** Removes speech bubbles and the face, unless a conversation is running. */
  clearBubbles(): void {
    if (this.dialogue !== null) return;
    this.active.bubbles.clear();
    this.active.face = null;
  }
}

// Checked every frame; a plain loop keeps the idle path free of allocations.
function hasDue(entries: readonly { at: number }[], now: number): boolean {
  for (const entry of entries) if (entry.at <= now) return true;
  return false;
}

function speakerOf(line: { speaker?: unknown }): string {
  return typeof line.speaker === "string" ? line.speaker : "";
}

function textOf(line: { text?: unknown }): string {
  return typeof line.text === "string" ? line.text : "";
}
