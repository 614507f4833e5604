import { isRecord } from "../engine/sim/jsonValues";
import type { World } from "../engine/sim/World";

/** Flags that a list of effects sets to true, also inside nested effect lists. */
export function flagsSetTrue(effects: unknown): string[] {
  if (!Array.isArray(effects)) return [];
  return effects.flatMap((effect): string[] => {
    if (!isRecord(effect)) return [];
    if (effect.type === "setFlag" && effect.value === true && typeof effect.id === "string") return [effect.id];
    return flagsSetTrue(effect.effects);
  });
}

/**
 * One stage back, as if the current stage had never been entered: the flags its entry set go false
 * again (so that first-time lines play once more) and the state is put one lower without entry effects.
 */
export function stageDown(world: World, stateId: string): void {
  const def = world.stateDefs.get(stateId);
  const value = world.state(stateId);
  if (!def?.stages || value <= 0) return;
  const stage: unknown = def.stages[value];
  for (const flag of flagsSetTrue(isRecord(stage) ? stage.onEnter : undefined)) world.setFlag(flag, false);
  world.presetState(stateId, value - 1);
}

/** One stage on, as play would go there: the stage's conditions and entry effects apply. */
export function stageUp(world: World, stateId: string): void {
  world.setState(stateId, world.state(stateId) + 1);
}
