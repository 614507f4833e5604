import type { Binding, Hotspot } from "../content/types";
import { isFiniteNumber } from "../sim/jsonValues";

/** A pointer position in the canvas pixels of the window where the press began. */
export interface GesturePoint {
  windowId: string;
  x: number;
  y: number;
}

export interface GestureEvent {
  hotspot: Hotspot;
  binding: Binding;
  actionId: string;
  /** Milliseconds since the press. */
  holdMs: number;
  /** The running stroke count for strokes, else 0. */
  dragCount: number;
}

/** Canvas pixels a press may wander and still be a tap or a hold. */
export const tapSlop = 16;

interface Track {
  windowId: string;
  startX: number;
  startY: number;
  lastX: number;
  lastY: number;
  startedAt: number;
  hotspot: Hotspot | null;
  firedHold: Set<number>;
  firedDrag: Set<string>;
  /** One per stroke binding, by binding index: two brushes on one hotspot each see the whole travel. */
  strokes: Map<number, StrokeProgress>;
  moved: boolean;
}

interface StrokeProgress {
  accum: number;
  dir: -1 | 0 | 1;
  count: number;
}

const NO_EVENTS: readonly GestureEvent[] = [];

function bindingsOf(hotspot: Hotspot): readonly Binding[] {
  return Array.isArray(hotspot.bindings) ? hotspot.bindings : [];
}

/** Turns one press on a hotspot, from press to release, into tap, hold, drag and stroke events. */
export class GestureTracker {
  private track: Track | null = null;

  /** `clock` is the page's monotonic clock, read only by `holdMs`; every other call is given the time. */
  constructor(private readonly clock: () => number = () => performance.now()) {}

  get isDown(): boolean {
    return this.track !== null;
  }

  get currentHotspot(): Hotspot | null {
    return this.track?.hotspot ?? null;
  }

  /** The window where the current press began. */
  get windowId(): string | null {
    return this.track?.windowId ?? null;
  }

  get holdMs(): number {
    return this.track ? this.clock() - this.track.startedAt : 0;
  }

  /** Starts a track, replacing any earlier one. A press beside every hotspot is tracked and emits nothing. */
  down(point: GesturePoint, hotspot: Hotspot | null, now: number): void {
    this.track = {
      windowId: point.windowId,
      startX: point.x,
      startY: point.y,
      lastX: point.x,
      lastY: point.y,
      startedAt: now,
      hotspot,
      firedHold: new Set(),
      firedDrag: new Set(),
      strokes: new Map(),
      moved: false,
    };
  }

  move(point: GesturePoint, now: number): readonly GestureEvent[] {
    const track = this.track;
    if (!track?.hotspot) return NO_EVENTS;
    const { hotspot } = track;
    const dx = point.x - track.startX;
    const dy = point.y - track.startY;
    if (Math.abs(dx) > tapSlop || Math.abs(dy) > tapSlop) track.moved = true;
    let events: GestureEvent[] | null = null;
    const emit = (binding: Binding, dragCount: number) => {
      (events ??= []).push({ hotspot, binding, actionId: binding.action, holdMs: now - track.startedAt, dragCount });
    };
    bindingsOf(hotspot).forEach((binding, i) => {
      switch (binding.input) {
        case "drag": {
          const key = `${binding.dir}#${i}`;
          if (track.firedDrag.has(key) || !reached(binding.dir, dx, dy, binding.distance)) return;
          track.firedDrag.add(key);
          emit(binding, 0);
          return;
        }
        case "stroke": {
          // A distance of 0 would emit without end.
          if (!isFiniteNumber(binding.distance) || binding.distance <= 0) return;
          const d = binding.axis === "y" ? point.y - track.lastY : point.x - track.lastX;
          if (d === 0) return;
          const dir = d > 0 ? 1 : -1;
          let stroke = track.strokes.get(i);
          if (!stroke) track.strokes.set(i, (stroke = { accum: 0, dir: 0, count: 0 }));
          if (stroke.dir !== 0 && dir !== stroke.dir) stroke.accum = 0;
          stroke.dir = dir;
          stroke.accum += Math.abs(d);
          while (stroke.accum >= binding.distance) {
            stroke.accum -= binding.distance;
            stroke.count++;
            emit(binding, stroke.count);
          }
          return;
        }
        case "tap":
        case "hold":
          return;
      }
    });
    track.lastX = point.x;
    track.lastY = point.y;
    return events ?? NO_EVENTS;
  }

  /** Hold events due at `now`. Periods of a repeating hold skipped between two ticks are not made up. */
  tick(now: number): readonly GestureEvent[] {
    const track = this.track;
    if (!track?.hotspot || track.moved) return NO_EVENTS;
    const { hotspot } = track;
    const held = now - track.startedAt;
    let events: GestureEvent[] | null = null;
    for (const binding of bindingsOf(hotspot)) {
      if (binding.input !== "hold" || !isFiniteNumber(binding.ms) || held < binding.ms) continue;
      const repeatMs = binding.repeatMs;
      const key =
        isFiniteNumber(repeatMs) && repeatMs > 0 ? binding.ms * 1_000_000 + Math.floor((held - binding.ms) / repeatMs) : binding.ms;
      if (track.firedHold.has(key)) continue;
      track.firedHold.add(key);
      (events ??= []).push({ hotspot, binding, actionId: binding.action, holdMs: held, dragCount: 0 });
    }
    return events ?? NO_EVENTS;
  }

  /** Ends the track; a press that stayed put and fired no hold or drag is a tap. Strokes do not prevent it. */
  up(now: number): readonly GestureEvent[] {
    const track = this.track;
    this.track = null;
    if (!track?.hotspot || track.moved || track.firedHold.size > 0 || track.firedDrag.size > 0) return NO_EVENTS;
    const { hotspot } = track;
    const taps = bindingsOf(hotspot).filter((binding) => binding.input === "tap");
    return taps.map((binding) => ({ hotspot, binding, actionId: binding.action, holdMs: now - track.startedAt, dragCount: 0 }));
  }

  cancel(): void {
    this.track = null;
  }
}

function reached(dir: string, dx: number, dy: number, distance: number): boolean {
  switch (dir) {
    case "up":
      return -dy >= distance;
    case "down":
      return dy >= distance;
    case "left":
      return -dx >= distance;
    case "right":
      return dx >= distance;
    default:
      return false;
  }
}
