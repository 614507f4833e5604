import type { Engine } from "../engine/runtime/Engine";
import { enabledGauges } from "../engine/runtime/layout/gaugeRects";

/** Restarts the scene and raises its first gauge by `n`, one step at a time so that every threshold on the way fires. */
export function jumpTo(engine: Engine, n: number): void {
  engine.reset();
  const gauge = enabledGauges(engine.project, engine.scene)[0];
  if (!gauge) return;
  for (let i = 0; i < n; i++) engine.world.addGauge(gauge.id, 1);
}
