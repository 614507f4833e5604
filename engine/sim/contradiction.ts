import { narrowCondition } from "./condition";

// Strict bounds become closed ones this far inside, so "> 50 and < 50" is caught like ">= 50 and < 50".
const STRICT_STEP = 0.000000001;

/**
 * The validator's contradiction finder: the first gauge whose members of a top-level "and" leave no value
 * possible, as a message, or undefined. Other shapes are not examined.
 */
export function contradiction(raw: unknown): string | undefined {
  const condition = narrowCondition(raw);
  if (condition?.op !== "and") return undefined;
  const intervals = new Map<string, { lower: number; upper: number }>();
  for (const member of condition.of) {
    const gauge = narrowCondition(member);
    if (gauge?.op !== "gauge" || gauge.cmp === "!=") continue;
    let interval = intervals.get(gauge.id);
    if (!interval) {
      interval = { lower: -Infinity, upper: Infinity };
      intervals.set(gauge.id, interval);
    }
    const { cmp, value } = gauge;
    if (cmp === ">") interval.lower = Math.max(interval.lower, value + STRICT_STEP);
    if (cmp === ">=" || cmp === "==") interval.lower = Math.max(interval.lower, value);
    if (cmp === "<") interval.upper = Math.min(interval.upper, value - STRICT_STEP);
    if (cmp === "<=" || cmp === "==") interval.upper = Math.min(interval.upper, value);
    if (interval.lower > interval.upper) {
      return `ゲージ「${gauge.id}」の条件が矛盾しています（${interval.lower} 〜 ${interval.upper}）`;
    }
  }
  return undefined;
}
