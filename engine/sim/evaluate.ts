import { compare, isAbsentCondition, MAX_CONDITION_DEPTH, narrowCondition, type ConditionSubject } from "./condition";

/**
 * Whether a requirement holds. An absent condition holds; an unknown `op`, an unknown `cmp` or a record
 * whose keys do not fit its op does not, nor does one that reaches deeper than `MAX_CONDITION_DEPTH`. "and"
 * stops at the first failing member, "or" at the first holding one.
 */
export function evaluate(raw: unknown, subject: ConditionSubject): boolean {
  return holds(raw, subject, 0) === true;
}

/** undefined once a member lies too deep: that spoils the whole condition, also through a "not". */
function holds(raw: unknown, subject: ConditionSubject, depth: number): boolean | undefined {
  if (isAbsentCondition(raw)) return true;
  if (depth > MAX_CONDITION_DEPTH) return undefined;
  const condition = narrowCondition(raw);
  if (!condition) return false;
  switch (condition.op) {
    case "always":
      return true;
    case "and":
      for (const member of condition.of) {
        const result = holds(member, subject, depth + 1);
        if (result !== true) return result;
      }
      return true;
    case "or":
      for (const member of condition.of) {
        const result = holds(member, subject, depth + 1);
        if (result !== false) return result;
      }
      return false;
    case "not": {
      const result = holds(condition.of, subject, depth + 1);
      return result === undefined ? undefined : !result;
    }
    case "gauge":
      return compare(subject.gauge(condition.id), condition.cmp, condition.value);
    case "state":
      return compare(subject.state(condition.id), condition.cmp, condition.value);
    case "flag":
      return subject.flag(condition.id) === condition.value;
    case "param":
      return compare(subject.param(condition.name), condition.cmp, condition.value);
    case "setting":
      return compare(subject.setting(condition.id), condition.cmp, condition.value);
    case "difficulty":
      return subject.difficultyId === condition.id;
  }
}
