import type { ProjectDoc, SceneDoc, StateDef } from "../../engine/content/types";
import type { World } from "../../engine/sim/World";
import { isRecord } from "../../engine/sim/jsonValues";

/**
 * Sets a gauge to `target` the way play would reach it: the world starts again, the gauge goes from its
 * initial value to the target one step at a time, up or down, so that each threshold on the way fires
 * in order, and the other gauges are brought back to the values they had.
 */
export function setGaugeThroughThresholds(world: World, gaugeId: string, target: number): void {
  const others = world.gaugeSnapshot().filter((reading) => reading.id !== gaugeId);
  world.reset();
  const start = world.gauge(gaugeId);
  const distance = target - start;
  // Each step lands one unit further from the start, the last on the target itself.
  for (let i = 1; i <= Math.ceil(Math.abs(distance)); i++) {
    world.addGauge(gaugeId, start + Math.sign(distance) * Math.min(i, Math.abs(distance)) - world.gauge(gaugeId));
  }
  // Added as differences from where the reset put them, so that a gauge starting above 0 keeps its value.
  for (const { id, value } of others) world.addGauge(id, value - world.gauge(id));
}

/** The flags that an effect list sets to true, nested lists included. */
export function flagsSetTrue(effects: unknown): string[] {
  if (!Array.isArray(effects)) return [];
  return effects.flatMap((effect: unknown) => {
    if (!isRecord(effect)) return [];
    if (effect.type === "setFlag" && effect.value === true && typeof effect.id === "string") return [effect.id];
    return flagsSetTrue(effect.effects);
  });
}

export const isStageState = (def: StateDef): boolean => Array.isArray(def.stages) && def.stages.length > 0;

/** "Lv＋": one stage up through the ordinary change, so that the stage's entry effects (its dialogue) run. */
export function stageUp(world: World, def: StateDef): void {
  const last = (def.stages?.length ?? 1) - 1;
  world.setState(def.id, Math.min(last, world.state(def.id) + 1));
}

/**
 * "Lv−": one stage down without replaying anything: the flags the current stage's entry set are
 * cleared, and the state is set back without effects. Nothing at stage 0.
 */
export function stageDown(world: World, def: StateDef): void {
  const value = world.state(def.id);
  if (value <= 0) return;
  for (const flag of flagsSetTrue(def.stages?.[value]?.onEnter)) world.setFlag(flag, false);
  world.presetState(def.id, value - 1);
}

/** Every text under an `id` or `boundTo` key anywhere in a document. */
function namedIds(value: unknown, into: Set<string>): void {
  if (Array.isArray(value)) {
    for (const item of value) namedIds(item, into);
    return;
  }
  if (!isRecord(value)) return;
  for (const [key, item] of Object.entries(value)) {
    if ((key === "id" || key === "boundTo") && typeof item === "string") into.add(item);
    else namedIds(item, into);
  }
}

/** The project's states that the scene mentions, in project order. */
export function statesOfScene(project: ProjectDoc, scene: SceneDoc): StateDef[] {
  const named = new Set<string>();
  namedIds(scene, named);
  return project.states.filter((state) => named.has(state.id));
}

const LABEL_CUT = 6;

/** A stage label cut to fit its cell. */
export function shortLabel(label: string): string {
  const chars = [...label];
  return chars.length > LABEL_CUT ? `${chars.slice(0, LABEL_CUT).join("")}…` : label;
}
