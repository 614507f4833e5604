import type { Gauge, Threshold } from "../../engine/content/types";
import type { StudioStore } from "../store/StudioStore";
import { freshId, idsIn } from "./freshId";
import { inRange } from "./listMoves";
import { step } from "./step";

function gaugeById(store: StudioStore, id: string): Gauge | undefined {
  return store.project.gauges.find((gauge) => gauge.id === id);
}

function thresholdOf(store: StudioStore, gaugeId: string, index: number): Threshold | undefined {
  const thresholds = gaugeById(store, gaugeId)?.thresholds;
  return inRange(thresholds, index) ? thresholds[index] : undefined;
}

export function addGauge(store: StudioStore): string | undefined {
  return step(store, "ゲージを追加", () => () => {
    const { project } = store;
    const id = freshId("gauge", idsIn(project.gauges));
    project.gauges.push({ id, label: "新しいゲージ", min: 0, max: 100, initial: 0, color: "#46bdc6", thresholds: [] });
    for (const difficulty of project.difficulties) difficulty.gainScale[id] = 1;
    store.scene?.enabledGauges.push(id);
    store.setSelection({ kind: "gauge", id });
    return id;
  });
}

export function removeGauge(store: StudioStore, id: string): void {
  step(store, "ゲージを削除", () => {
    const { project } = store;
    const index = project.gauges.findIndex((gauge) => gauge.id === id);
    if (index < 0) return undefined;
    return () => {
      project.gauges.splice(index, 1);
      for (const difficulty of project.difficulties) {
        delete difficulty.gainScale[id];
        if (difficulty.decayScale) delete difficulty.decayScale[id];
      }
      for (const scene of store.scenes) scene.enabledGauges = scene.enabledGauges.filter((gaugeId) => gaugeId !== id);
      store.setSelection(null);
    };
  });
}

export function addThreshold(store: StudioStore, gaugeId: string): void {
  step(store, "しきい値を追加", () => {
    const gauge = gaugeById(store, gaugeId);
    if (!gauge) return undefined;
    return () => {
      const thresholds = (gauge.thresholds ??= []);
      thresholds.push({ at: 50, label: "", effects: [] });
      thresholds.sort((a, b) => a.at - b.at);
    };
  });
}

export function removeThreshold(store: StudioStore, gaugeId: string, index: number): void {
  step(store, "しきい値を削除", () => {
    const thresholds = gaugeById(store, gaugeId)?.thresholds;
    if (!inRange(thresholds, index)) return undefined;
    return () => {
      thresholds.splice(index, 1);
    };
  });
}

/** A threshold's first effect shows the active scene's first window; a scene without windows gets none. */
export function addThresholdEffect(store: StudioStore, gaugeId: string, thresholdIndex: number): void {
  step(store, "しきい値の効果を追加", () => {
    const threshold = thresholdOf(store, gaugeId, thresholdIndex);
    const window = store.scene?.windows[0];
    if (!threshold || !window) return undefined;
    return () => {
      threshold.effects.push({ type: "showWindow", window: window.id });
    };
  });
}

export function removeThresholdEffect(store: StudioStore, gaugeId: string, thresholdIndex: number, index: number): void {
  step(store, "しきい値の効果を削除", () => {
    const threshold = thresholdOf(store, gaugeId, thresholdIndex);
    if (!threshold || !inRange(threshold.effects, index)) return undefined;
    return () => {
      threshold.effects.splice(index, 1);
    };
  });
}
