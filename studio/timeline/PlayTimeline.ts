import type { ReferenceSite } from "../../engine/content/references/ReferenceSite";
import type { Hotspot, WindowDoc } from "../../engine/content/types";
import type { Engine } from "../../engine/runtime/Engine";
import type { GestureEvent } from "../../engine/runtime/GestureTracker";
import type { PlayObserver } from "../../engine/runtime/PlayObserver";
import type { RunOutcome } from "../../engine/sim/ActionRunner";
import { labelOr } from "../../engine/sim/definitions";
import type { RandomSource } from "../../engine/sim/random";
import type { WorldEvent } from "../../engine/sim/World";
import { GaugeHistory } from "./GaugeHistory";
import { RowRing } from "./RowRing";
import type { RowKind, TimelineRow } from "./TimelineRow";

/** The rows kept: enough for minutes of busy play, and a bound on the memory the timeline holds. */
export const TIMELINE_ROWS = 2000;

const GESTURE_WORDS: Record<GestureEvent["binding"]["input"], string> = {
  tap: "タップ",
  hold: "長押し",
  drag: "ドラッグ",
  stroke: "ストローク",
};

/**
 * The play as rows, newest last: what the input set off (told by the engine as it happens) and what the
 * World and the runner did (read once a frame: thresholds, stage changes, speech, conversations, scene
 * changes). Random draws are told by the random source the engine is given.
 */
export class PlayTimeline implements PlayObserver {
  readonly rows = new RowRing(TIMELINE_ROWS);
  readonly gauges = new GaugeHistory();
  /** Bumped with every row; views refresh by it. */
  version = 0;
  /** The engine's draws go through here; the source behind can be swapped for a seeded one. */
  source: RandomSource = Math.random;
  readonly random: RandomSource = () => {
    const value = this.source();
    if (this.engine) this.add("random", `乱数: ${value.toFixed(3)}`);
    return value;
  };

  private engine: Engine | null = null;
  private seq = 0;
  private lastEvent: WorldEvent | null = null;
  private seenBubbles = new WeakSet<object>();
  private conversation: object | null = null;
  private sceneId = "";
  /** Play time of the scenes and restarts before the running one. */
  private base = 0;
  private lastWorldTime = 0;
  private readonly before = new Map<string, number | boolean>();

  attach(engine: Engine): void {
    this.engine = engine;
    engine.observer = this;
    this.sceneId = engine.scene.id;
    this.lastEvent = engine.world.events.at(-1) ?? null;
  }

  /** Play time now, in milliseconds. */
  get now(): number {
    return this.base + (this.engine?.world.time ?? 0);
  }

  clear(): void {
    this.rows.clear();
    this.gauges.clear();
    this.version++;
  }

  // ----- told by the engine ---------------------------------------------------------------------

  gesture(event: GestureEvent, windowId: string): void {
    const hotspot = event.hotspot;
    const name = labelOr(hotspot.label, hotspot.id);
    const count = event.binding.input === "stroke" || event.binding.input === "drag" ? `、${event.dragCount} 回目` : "";
    this.add("gesture", `${GESTURE_WORDS[event.binding.input]}: ${name}（${Math.round(event.holdMs)} ms${count}）`, {
      site: this.engine ? hotspotSite(this.engine, windowId, hotspot) : undefined,
    });
  }

  firing(): void {
    const world = this.engine?.world;
    if (!world) return;
    this.before.clear();
    for (const [id, value] of world.gauges) this.before.set(`g:${id}`, value);
    for (const [id, value] of world.flags) this.before.set(`f:${id}`, value);
  }

  fired(actionId: string, _windowId: string, outcome: RunOutcome): void {
    const engine = this.engine;
    if (!engine) return;
    const action = engine.actions.get(actionId);
    const label = action ? labelOr(action.label, action.id) : actionId;
    const site: ReferenceSite = { at: "action", id: actionId, sceneId: engine.scene.id };
    switch (outcome) {
      case "executed":
        this.add("action", `実行: ${label}`, { tone: "good", site });
        this.addEffects(engine);
        break;
      case "refused":
        this.add("action", `拒否: ${label}`, { tone: "bad", detail: engine.actions.lastRefusal, site });
        break;
      case "locked":
        this.add("action", `操作不可（演出中）: ${label}`, { tone: "bad", site });
        break;
      case "unknown":
        this.add("action", `不明なアクション: ${actionId}`, { tone: "bad" });
        break;
    }
    this.drainEvents(engine);
  }

  /** A press that found nothing to act on. */
  missed(): void {
    this.add("miss", "空振り: ここには何もありません");
  }

  // ----- read once a frame ------------------------------------------------------------------------

  /** After each played frame. */
  poll(): void {
    const engine = this.engine;
    if (!engine) return;
    const time = engine.world.time;
    if (time < this.lastWorldTime) this.base += this.lastWorldTime;
    this.lastWorldTime = time;
    if (engine.scene.id !== this.sceneId) {
      this.sceneId = engine.scene.id;
      this.add("scene", `シーン: ${labelOr(engine.scene.title, engine.scene.id)}`, { site: { at: "scene", sceneId: engine.scene.id } });
    }
    this.drainEvents(engine);
    this.gauges.sample(this.now, engine.world);
    const conversation = engine.actions.dialogue;
    if (conversation !== null && conversation !== this.conversation) this.add("speech", `会話が始まりました（${conversation.lines.length} 行）`);
    this.conversation = conversation;
    for (const bubble of engine.actions.active.bubbles.values()) {
      if (this.seenBubbles.has(bubble)) continue;
      this.seenBubbles.add(bubble);
      this.add("speech", `せりふ: ${bubble.text}`);
    }
  }

  private drainEvents(engine: Engine): void {
    const events = engine.world.events;
    if (events.at(-1) === this.lastEvent) return;
    // Not found: the World started again (a new list) or more events came than it keeps; all are new.
    for (let i = events.lastIndexOf(this.lastEvent!) + 1; i < events.length; i++) this.addEvent(engine, events[i]);
    this.lastEvent = events.at(-1) ?? null;
  }

  private addEvent(engine: Engine, event: WorldEvent): void {
    const sceneId = engine.scene.id;
    switch (event.kind) {
      case "threshold":
      case "interrupt":
        this.add("threshold", `しきい値: ${event.message}`, { subject: event.subject, site: event.subject ? { at: "gauge", id: event.subject } : undefined });
        break;
      case "stateChanged":
        this.add("stage", `段階: ${event.message}`, { subject: event.subject, site: event.subject ? { at: "state", id: event.subject } : undefined });
        break;
      case "reaction":
        if (event.reaction) this.add("speech", `リアクション: ${event.reaction}`, { site: { at: "reaction", id: event.reaction, sceneId } });
        break;
      case "refused":
        // Told by the engine as the action ran, with its reason.
        break;
    }
  }

  private addEffects(engine: Engine): void {
    const { world } = engine;
    for (const [id, value] of world.gauges) {
      const old = this.before.get(`g:${id}`);
      if (typeof old !== "number" || old === value) continue;
      this.add("effect", `${world.gaugeLabel(id)} ${round(old)} → ${round(value)}`, { subject: id, site: { at: "gauge", id } });
    }
    for (const [id, value] of world.flags) {
      const old = this.before.get(`f:${id}`);
      if (old === undefined || old === value) continue;
      this.add("effect", `${world.flagLabel(id)} ${old ? "ON" : "OFF"} → ${value ? "ON" : "OFF"}`);
    }
  }

  private add(kind: RowKind, text: string, more: Partial<TimelineRow> = {}): void {
    this.rows.push({ seq: this.seq++, at: this.now, kind, text, ...more });
    this.version++;
  }
}

function round(value: number): string {
  return String(Math.round(value * 10) / 10);
}

/** The hotspot's place among its window's hotspots or those of one of its views. */
function hotspotSite(engine: Engine, windowId: string, hotspot: Hotspot): ReferenceSite | undefined {
  const window = engine.scene.windows.find((each: WindowDoc) => each.id === windowId);
  if (!window) return undefined;
  const sceneId = engine.scene.id;
  const direct = window.hotspots?.indexOf(hotspot) ?? -1;
  if (direct >= 0) return { at: "hotspot", sceneId, windowId, index: direct };
  const views = window.views ?? [];
  for (let viewIndex = 0; viewIndex < views.length; viewIndex++) {
    const index = views[viewIndex].hotspots?.indexOf(hotspot) ?? -1;
    if (index >= 0) return { at: "hotspot", sceneId, windowId, index, viewIndex };
  }
  return undefined;
}
