import type { GaugeDefinition, ThresholdDefinition } from "./definitions";
import { narrowThresholdEffect } from "./thresholdEffect";
import type { World } from "./World";

/**
 * How many thresholds may fire inside one another within one change. A repeatable threshold whose stage
 * entry pushes the gauge back across it would otherwise fire itself until the call stack runs out.
 */
export const MAX_THRESHOLD_CHAIN = 16;

/**
 * Fires the thresholds of a gauge that a change from `old` to `next` crosses in their direction, in
 * array order, each once until re-armed; a threshold with `once` false re-arms on the crossing back.
 * Runs every frame for every decaying gauge, so the common case (nothing crossed) allocates nothing.
 */
export function checkThresholds(world: World, def: GaugeDefinition, old: number, next: number): void {
  const thresholds = def.thresholds;
  if (thresholds.length === 0 || old === next) return;
  for (let i = 0; i < thresholds.length; i++) {
    const threshold = thresholds[i];
    const rising = old < threshold.at && next >= threshold.at;
    const falling = old >= threshold.at && next < threshold.at;
    const down = threshold.direction === "down";
    if (down ? falling : rising) {
      if (world.firedThresholds.has(threshold.key)) continue;
      if (world.thresholdChain >= MAX_THRESHOLD_CHAIN) {
        console.warn(`しきい値の連鎖が ${MAX_THRESHOLD_CHAIN} 段に達したため止めました: ${def.id} @${threshold.at}`);
        continue;
      }
      world.firedThresholds.add(threshold.key);
      world.thresholdChain++;
      try {
        applyThreshold(world, def, threshold);
      } finally {
        world.thresholdChain--;
      }
    } else if (!threshold.once && (down ? rising : falling)) {
      world.firedThresholds.delete(threshold.key);
    }
  }
}

function applyThreshold(world: World, def: GaugeDefinition, threshold: ThresholdDefinition): void {
  // The "%" is part of the message whatever the gauge measures.
  world.logEvent("threshold", `${def.label} ${threshold.at}% — ${threshold.label}`.trimEnd(), undefined, def.id);
  for (const raw of threshold.effects) {
    const effect = narrowThresholdEffect(raw);
    switch (effect?.type) {
      case "showWindow":
        world.unlockedWindows.add(effect.window);
        break;
      case "enableButton":
        world.unlockedButtons.add(`${effect.window}.${effect.button}`);
        break;
      case "setState":
        world.setState(effect.id, effect.value, true);
        break;
      case "setFlag":
        world.setFlag(effect.id, effect.value);
        break;
      case "freezeGauge":
        world.frozen.add(effect.id);
        break;
      case "disableInterrupt":
        world.noInterrupt.add(effect.id);
        break;
      case "reaction":
        world.logEvent("reaction", "しきい値の演出", effect.id);
        world.onReaction?.(effect.id);
        break;
      case "dialogue":
        world.onDialogue?.(effect.id);
        break;
      case undefined:
        break;
    }
  }
}
