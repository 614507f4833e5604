import { isRecord, type JsonRecord } from "../../sim/jsonValues";
import { checkCondition } from "./conditionCheck";
import { isIn, shown } from "./documentValues";
import type { Place } from "./issue";
import { extendedPlace } from "./places";
import type { SceneScope } from "./SceneScope";
import type { ValidationContext } from "./ValidationContext";

function nestingSuffix(type: unknown): string | undefined {
  if (type === "delay" || type === "afterDialogue") return "／中";
  if (type === "random") return "／抽選";
  return undefined;
}

/**
 * Visits every effect of a list and of the lists nested in "delay", "afterDialogue" and "random", depth
 * first and in document order, with the suffix that nesting adds to the place text. An explicit stack, so
 * that no nesting depth can exhaust the call stack.
 */
function forEachEffect(list: unknown, visit: (effect: JsonRecord, suffix: string) => void): void {
  if (!Array.isArray(list)) return;
  const pending: { effects: readonly unknown[]; next: number; suffix: string }[] = [{ effects: list, next: 0, suffix: "" }];
  while (pending.length > 0) {
    const top = pending[pending.length - 1]!;
    if (top.next >= top.effects.length) {
      pending.pop();
      continue;
    }
    const effect = top.effects[top.next++];
    if (!isRecord(effect)) continue;
    visit(effect, top.suffix);
    const suffix = nestingSuffix(effect.type);
    if (suffix !== undefined && Array.isArray(effect.effects)) {
      pending.push({ effects: effect.effects, next: 0, suffix: top.suffix + suffix });
    }
  }
}

/** Reports effects of a list that name a missing gauge, state, flag, reaction, dialogue, scene or difficulty. */
export function checkEffects(context: ValidationContext, scene: SceneScope, list: unknown, place: Place): void {
  forEachEffect(list, (effect, suffix) => {
    checkEffect(context, scene, effect, extendedPlace(place, suffix));
  });
}

function checkEffect(context: ValidationContext, scene: SceneScope, effect: JsonRecord, place: Place): void {
  const { issues } = context;
  const { id } = effect;
  switch (effect.type) {
    case "gauge":
      if (!isIn(context.gauges, id)) issues.error(place, `ゲージ「${shown(id)}」が存在しません`);
      break;
    case "setState":
    case "stepState":
    case "toggleState":
      if (!isIn(context.states, id)) issues.error(place, `ステート「${shown(id)}」が存在しません`);
      break;
    case "setFlag":
      if (!isIn(context.flags, id)) issues.error(place, `フラグ「${shown(id)}」が存在しません`);
      break;
    case "reaction":
      if (!isIn(scene.reactions, id)) issues.error(place, `リアクション「${shown(id)}」が存在しません`);
      break;
    case "dialogue":
      if (!isIn(scene.dialogues, id)) issues.error(place, `会話「${shown(id)}」が存在しません`);
      break;
    case "talk":
      if (Array.isArray(effect.ids)) {
        for (const dialogue of effect.ids) {
          if (!isIn(scene.dialogues, dialogue)) issues.error(place, `セリフ「${shown(dialogue)}」が存在しません`);
        }
      }
      break;
    case "gotoScene":
      if (!isIn(context.sceneIds, id)) issues.error(place, `シーン「${shown(id)}」が存在しません`);
      break;
    case "setDifficulty":
      if (!isIn(context.difficulties, id)) issues.error(place, `難易度「${shown(id)}」が存在しません`);
      break;
    case "random": {
      const { chance } = effect;
      if (typeof chance === "number" && (chance < 0 || chance > 1)) issues.warn(place, `確率 ${chance} が 0〜1 の外です`);
      checkCondition(context, effect.when, place);
      break;
    }
  }
}
