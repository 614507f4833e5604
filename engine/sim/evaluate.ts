import { compare, isAbsentCondition, narrowCondition, type ConditionSubject } from "./condition";

/**
 * Whether a requirement holds. An absent condition holds; an unknown `op`, an unknown `cmp` or a record
 * whose keys do not fit its op does not. "and" stops at the first failing member, "or" at the first holding one.
 */
export function evaluate(raw: unknown, subject: ConditionSubject): boolean {
  if (isAbsentCondition(raw)) return true;
  const condition = narrowCondition(raw);
  if (!condition) return false;
  switch (condition.op) {
    case "always":
      return true;
    case "and":
      for (const member of condition.of) if (!evaluate(member, subject)) return false;
      return true;
    case "or":
      for (const member of condition.of) if (evaluate(member, subject)) return true;
      return false;
    case "not":
      return !evaluate(condition.of, subject);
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
