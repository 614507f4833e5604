import { isFiniteNumber, isRecord } from "../../sim/jsonValues";
import { checkCondition } from "./conditionCheck";
import { eachRecord, isIn, isSet, shown } from "./documentValues";
import {
  difficultyPlace,
  gaugePlace,
  paramPlace,
  stageConditionPlace,
  statePlace,
  thresholdPlace,
} from "./places";
import type { ValidationContext } from "./ValidationContext";

// The project's declarations: difficulties, gauges with their thresholds, states with their stages, params.

export function checkDifficulties(context: ValidationContext): void {
  const { issues } = context;
  eachRecord(context.project.difficulties, (difficulty, index) => {
    const place = difficultyPlace(difficulty, index);
    const gainScale = isRecord(difficulty.gainScale) ? difficulty.gainScale : {};
    const unscaled = [...context.gauges.keys()].filter((gauge) => !Object.hasOwn(gainScale, gauge));
    if (unscaled.length > 0) {
      issues.warn(place, `増加倍率が未設定のゲージ（1.0 として扱われます）: ${unscaled.join(" / ")}`);
    }
    for (const scale of [difficulty.gainScale, difficulty.decayScale]) {
      if (!isRecord(scale)) continue;
      for (const gauge of Object.keys(scale)) {
        if (!context.gauges.has(gauge)) issues.error(place, `ゲージ「${gauge}」が存在しません`);
      }
    }
  });
}

export function checkGauges(context: ValidationContext): void {
  const { issues } = context;
  eachRecord(context.project.gauges, (gauge, index) => {
    const place = gaugePlace(gauge, index);
    const { min, max, initial } = gauge;
    const ranged = isFiniteNumber(min) && isFiniteNumber(max);
    if (ranged && min >= max) issues.error(place, `min（${min}）が max（${max}）以上です`);
    if (ranged && isFiniteNumber(initial) && (initial < min || initial > max)) {
      issues.warn(place, `初期値 ${initial} が範囲 ${min}〜${max} の外です`);
    }
    if (gauge.levelMode === "perLevel") {
      if (!isSet(gauge.levelState)) {
        issues.error(place, "レベル毎リセットには「上げるレベル（ステート）」の指定が必要です");
      } else if (!isIn(context.states, gauge.levelState)) {
        issues.error(place, `レベルのステート「${shown(gauge.levelState)}」が存在しません`);
      }
    }
    eachRecord(gauge.thresholds, (threshold) => {
      const here = thresholdPlace(place, threshold);
      const { at } = threshold;
      if (ranged && isFiniteNumber(at) && (at < min || at > max)) issues.warn(here, `しきい値が範囲 ${min}〜${max} の外です`);
      eachRecord(threshold.effects, (effect) => {
        const { id } = effect;
        switch (effect.type) {
          case "setState":
            if (!isIn(context.states, id)) issues.error(here, `ステート「${shown(id)}」が存在しません`);
            break;
          case "setFlag":
            if (!isIn(context.flags, id)) issues.error(here, `フラグ「${shown(id)}」が存在しません`);
            break;
          case "freezeGauge":
          case "disableInterrupt":
            if (!isIn(context.gauges, id)) issues.error(here, `ゲージ「${shown(id)}」が存在しません`);
            break;
        }
      });
    });
  });
}

export function checkStates(context: ValidationContext): void {
  eachRecord(context.project.states, (state, index) => {
    const place = statePlace(state, index);
    eachRecord(state.stages, (stage, n) => checkCondition(context, stage.requires, stageConditionPlace(place, n, stage)));
    if (state.type === "stage" && !(Array.isArray(state.stages) && state.stages.length > 0)) {
      context.issues.warn(place, "段階が1つも定義されていません");
    }
  });
}

export function checkParams(context: ValidationContext): void {
  const { issues } = context;
  eachRecord(context.project.params, (param, index) => {
    const place = paramPlace(param, index);
    const { min, max, initial } = param;
    if (!isFiniteNumber(min) || !isFiniteNumber(max)) return;
    if (min >= max) issues.error(place, `min（${min}）が max（${max}）以上です`);
    if (isFiniteNumber(initial) && (initial < min || initial > max)) issues.warn(place, `初期値 ${initial} が範囲の外です`);
  });
}
