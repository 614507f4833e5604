import { isAbsentCondition } from "../../sim/condition";
import { contradiction } from "../../sim/contradiction";
import { isRecord } from "../../sim/jsonValues";
import { checkCondition } from "./conditionCheck";
import { countOf, eachRecord, isIn, isSet, shown } from "./documentValues";
import { checkEffects } from "./effectCheck";
import { extendedPlace, sceneEntryPlace } from "./places";
import type { SceneScope } from "./SceneScope";
import type { ValidationContext } from "./ValidationContext";

export function checkCommands(context: ValidationContext, scene: SceneScope): void {
  const { issues } = context;
  eachRecord(scene.doc.commands, (command, index) => {
    const place = sceneEntryPlace(scene, "command", command, index);
    checkCondition(context, command.unlockWhen, place);
    checkCondition(context, command.toggleWhen, place);
    for (const action of isSet(command.actionAlt) ? [command.action, command.actionAlt] : [command.action]) {
      if (!isIn(scene.actions, action)) issues.error(place, `アクション「${shown(action)}」が存在しません`);
    }
    const toggles = !isAbsentCondition(command.toggleWhen);
    if (isSet(command.labelAlt) && !toggles) issues.warn(place, "もう一方の表記があるのに、切り替え条件がありません");
    if (toggles && !isSet(command.labelAlt) && !isSet(command.actionAlt)) {
      issues.warn(place, "切り替え条件がありますが、切り替え先の表記もアクションもありません");
    }
  });
}

/** Checks every action, then reports those that nothing walked so far calls. */
export function checkActions(context: ValidationContext, scene: SceneScope): void {
  const { issues } = context;
  eachRecord(scene.doc.actions, (action, index) => {
    const place = sceneEntryPlace(scene, "action", action, index);
    checkCondition(context, action.requires, place);
    const contradicted = contradiction(action.requires);
    if (contradicted) issues.warn(place, contradicted);
    if (isSet(action.forwardTo)) {
      if (!isIn(scene.actions, action.forwardTo)) issues.error(place, `転送先「${shown(action.forwardTo)}」が存在しません`);
    }
    const { firstTime } = action;
    if (isRecord(firstTime)) {
      if (!isIn(context.flags, firstTime.flag)) issues.error(place, `フラグ「${shown(firstTime.flag)}」が存在しません`);
      if (!isIn(scene.reactions, firstTime.reaction)) issues.error(place, `リアクション「${shown(firstTime.reaction)}」が存在しません`);
    }
    checkEffects(context, scene, action.effects, place);
    checkEffects(context, scene, action.onRefused, extendedPlace(place, "（拒否）"));
    if (!isAbsentCondition(action.requires) && countOf(action.onRefused) === 0 && !isSet(action.forwardTo)) {
      issues.warn(place, "前提条件がありますが、満たさなかったときの動きがありません");
    }
  });
  eachRecord(scene.doc.actions, (action, index) => {
    if (!isIn(scene.called, action.id)) issues.warn(sceneEntryPlace(scene, "action", action, index), "どこからも呼ばれていません");
  });
}
