import type { World } from "../../sim/World";
import type { Checkpoint } from "./recording";

/** The scene and every gauge, state and flag of the World as they stand after `frame`. */
export function takeCheckpoint(frame: number, sceneId: string, world: World): Checkpoint {
  return {
    frame,
    scene: sceneId,
    gauges: Object.fromEntries(world.gauges),
    states: Object.fromEntries(world.states),
    flags: Object.fromEntries(world.flags),
  };
}

/** Where a replay first left its recording, in the author's words. */
export interface Divergence {
  frame: number;
  /** "12.0 秒の確認点: ゲージ「成形度」が 記録 42 → 今回 38（-4）" */
  message: string;
}

/**
 * The first difference between a recorded checkpoint and the replayed one, or undefined when they agree.
 * Values are compared exactly: a deterministic replay reproduces every bit, and an edit that moves a value
 * at all is what the author wants to hear about. The scene is compared first, since every value depends on it.
 */
export function compareCheckpoint(expected: Checkpoint, actual: Checkpoint, world: World, stepMs: number): Divergence | undefined {
  const at = `${(((expected.frame + 1) * stepMs) / 1000).toFixed(1)} 秒の確認点`;
  const differs = (what: string) => ({ frame: expected.frame, message: `${at}: ${what}` });
  if (expected.scene !== actual.scene) return differs(`シーンが 記録「${expected.scene}」→ 今回「${actual.scene}」`);
  for (const id of keysOf(expected.gauges, actual.gauges)) {
    const before = expected.gauges[id];
    const now = actual.gauges[id];
    if (before === now) continue;
    const label = world.gaugeLabel(id);
    if (before === undefined || now === undefined) return differs(`ゲージ「${label}」が ${before === undefined ? "記録になく今回はある" : "記録にあり今回はない"}`);
    const change = now - before;
    return differs(`ゲージ「${label}」が 記録 ${round(before)} → 今回 ${round(now)}（${change > 0 ? "+" : ""}${round(change)}）`);
  }
  for (const id of keysOf(expected.states, actual.states)) {
    const before = expected.states[id];
    const now = actual.states[id];
    if (before === now) continue;
    const stage = (value: number | undefined) => (value === undefined ? "なし" : `「${world.stageLabel(id, value)}」`);
    return differs(`状態「${world.stateLabel(id)}」が 記録${stage(before)} → 今回${stage(now)}`);
  }
  for (const id of keysOf(expected.flags, actual.flags)) {
    const before = expected.flags[id];
    const now = actual.flags[id];
    if (before === now) continue;
    const word = (value: boolean | undefined) => (value === undefined ? "なし" : value ? "ON" : "OFF");
    return differs(`フラグ「${world.flagLabel(id)}」が 記録 ${word(before)} → 今回 ${word(now)}`);
  }
  return undefined;
}

function keysOf<V>(a: Record<string, V>, b: Record<string, V>): string[] {
  return [...new Set([...Object.keys(a), ...Object.keys(b)])];
}

function round(value: number): string {
  return String(Math.round(value * 100) / 100);
}
