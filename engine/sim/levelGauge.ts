import type { GaugeDefinition, LevelDefinition } from "./definitions";
import { isFiniteNumber, numberOr } from "./jsonValues";
import type { World } from "./World";

// Level gauges are experience toward a stage state: entry n of `levelNeeds` is what the step from level
// n to n + 1 takes. Both rules run after the new value is stored and gain at most one level per change.

/** "cumulative": the gauge holds the total; reaching the sum of the needs up to the current level gains one. */
export function applyCumulativeLevel(world: World, def: GaugeDefinition, level: LevelDefinition, next: number): void {
  const needs = level.needs;
  const current = world.state(level.state);
  const need = needs?.[current];
  if (!needs || !isFiniteNumber(need) || need <= 0) return;
  let total = 0;
  for (let i = 0; i <= current; i++) total += numberOr(needs[i], 0);
  if (next < total || !world.canStepState(level.state, 1)) return;
  world.stepState(level.state, 1);
  world.setGauge(def.id, Math.min(def.max, total));
}

/** "perLevel": the gauge counts within the level and starts again from `min` after each level gained. */
export function applyPerLevel(world: World, def: GaugeDefinition, level: LevelDefinition, next: number): void {
  const current = world.state(level.state);
  const need = level.needs ? level.needs[current] : def.max;
  if (!isFiniteNumber(need) || need <= 0 || next < need) return;
  const gate = level.gates?.[current];
  // An empty entry leaves its level ungated, so that a gate can be placed on a later level alone.
  if (typeof gate === "string" && gate !== "" && !world.flag(gate)) {
    world.setGauge(def.id, Math.max(def.min, need - 1));
    return;
  }
  if (!world.canStepState(level.state, 1)) {
    world.setGauge(def.id, Math.min(next, need));
    return;
  }
  world.stepState(level.state, 1);
  world.setGauge(def.id, isAtTopStage(world, level.state) ? def.max : def.min);
  for (const threshold of def.thresholds) world.firedThresholds.delete(threshold.key);
}

function isAtTopStage(world: World, stateId: string): boolean {
  const stages = world.stateDefs.get(stateId)?.stages;
  return stages !== undefined && world.state(stateId) >= stages.length - 1;
}
