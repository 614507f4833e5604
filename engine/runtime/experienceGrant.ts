import { isFiniteNumber } from "../sim/jsonValues";
import type { World } from "../sim/World";

/** A need that counts: a positive number. */
function needAt(needs: readonly unknown[] | undefined, level: number): number | undefined {
  const need = needs?.[level];
  return isFiniteNumber(need) && need > 0 ? need : undefined;
}

/**
 * Experience carried into a scene: unlike an ordinary gain, it may pass several levels at once. Levels
 * are preset without stage checks or stage-entry effects, since the scene is only just starting.
 */
export function applyExpGrant(world: World, gaugeId: string, amount: number): void {
  const def = world.gaugeDefs.get(gaugeId);
  if (!def || !isFiniteNumber(amount)) return;
  const level = def.level;
  const value = world.gauge(gaugeId) + amount;
  if (!level || (level.mode === "cumulative" && !level.needs)) {
    world.setGauge(gaugeId, value);
    return;
  }
  const stages = world.stateDefs.get(level.state)?.stages;
  const lastStage = stages ? stages.length - 1 : Infinity;
  if (level.mode === "cumulative") {
    const total = Math.min(def.max, value);
    world.setGauge(gaugeId, total);
    let reached = 0;
    let sum = 0;
    for (let need = needAt(level.needs, reached); reached < lastStage && need !== undefined; need = needAt(level.needs, reached)) {
      sum += need;
      if (total < sum) break;
      reached++;
    }
    world.presetState(level.state, reached);
    return;
  }
  // Without a list, every level takes the gauge's full range.
  const needOf = (at: number) => (level.needs ? needAt(level.needs, at) : def.max > 0 ? def.max : undefined);
  let reached = world.state(level.state);
  let rest = value;
  for (let need = needOf(reached); reached < lastStage && need !== undefined && rest >= need; need = needOf(reached)) {
    rest -= need;
    reached++;
  }
  world.presetState(level.state, reached);
  const cap = needOf(reached);
  world.setGauge(gaugeId, cap === undefined ? def.max : Math.min(rest, cap));
}
