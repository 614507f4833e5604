import { isAbsentCondition, MAX_CONDITION_DEPTH } from "../../sim/condition";
import { isRecord, type JsonRecord } from "../../sim/jsonValues";
import { isIn, shown } from "./documentValues";
import type { Place } from "./issue";
import type { ValidationContext } from "./ValidationContext";

// Names that "param" conditions read from the running gesture rather than from declared params.
const BUILT_IN_PARAMS = new Set(["hand", "holdMs", "dragCount"]);

/**
 * Visits a condition and every member of its "and", "or" and "not" records, depth first and in document
 * order. An explicit stack instead of recursion: a document nested deeper than the call stack is still read.
 */
function forEachMember(condition: unknown, visit: (member: JsonRecord, depth: number) => void): void {
  const pending: [unknown, number][] = [[condition, 0]];
  while (pending.length > 0) {
    const [member, depth] = pending.pop()!;
    if (!isRecord(member)) continue;
    visit(member, depth);
    if (member.op !== "and" && member.op !== "or" && member.op !== "not") continue;
    // "not" holds one member, but one written as a list is read like the others.
    const nested = Array.isArray(member.of) ? member.of : [member.of];
    for (let index = nested.length - 1; index >= 0; index--) pending.push([nested[index], depth + 1]);
  }
}

/** Reports references of a condition that name nothing the project declares. */
export function checkCondition(context: ValidationContext, condition: unknown, place: Place): void {
  if (isAbsentCondition(condition)) return;
  let tooDeep = false;
  forEachMember(condition, (member, depth) => {
    if (depth > MAX_CONDITION_DEPTH && !tooDeep) {
      tooDeep = true;
      context.issues.error(place, `条件の入れ子が ${MAX_CONDITION_DEPTH} 段を超えています（この条件は成り立たないものとして扱います）`);
    }
    const { id } = member;
    switch (member.op) {
      case "gauge":
        if (!isIn(context.gauges, id)) context.issues.error(place, `条件が参照するゲージ「${shown(id)}」が存在しません`);
        break;
      case "state":
        if (!isIn(context.states, id)) context.issues.error(place, `条件が参照するステート「${shown(id)}」が存在しません`);
        break;
      case "flag":
        if (!isIn(context.flags, id)) context.issues.error(place, `条件が参照するフラグ「${shown(id)}」が存在しません`);
        break;
      case "setting":
        if (!isIn(context.settings, id)) context.issues.error(place, `条件が参照する設定「${shown(id)}」が存在しません`);
        break;
      case "difficulty":
        if (!isIn(context.difficulties, id)) context.issues.error(place, `条件が参照する難易度「${shown(id)}」が存在しません`);
        break;
      case "param":
        if (!isIn(BUILT_IN_PARAMS, member.name) && !isIn(context.params, member.name)) {
          context.issues.error(place, `条件が参照するパラメータ「${shown(member.name)}」が宣言されていません`);
        }
        break;
    }
  });
}
