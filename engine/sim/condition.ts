import { isRecord, type JsonRecord } from "./jsonValues";

export type Comparison = ">" | ">=" | "<" | "<=" | "==" | "!=";

/**
 * A requirement as the simulation understands it. Documents carry open records; `narrowCondition` turns
 * one into this union, or reports it as malformed. Members of "and", "or" and "not" stay raw and are
 * narrowed when they are reached, so a fault deep in a tree only affects its own branch.
 */
export type Condition =
  | { op: "always" }
  | { op: "and"; of: readonly unknown[] }
  | { op: "or"; of: readonly unknown[] }
  | { op: "not"; of: JsonRecord }
  | { op: "gauge"; id: string; cmp: Comparison; value: number }
  | { op: "state"; id: string; cmp: Comparison; value: number }
  | { op: "flag"; id: string; value: boolean }
  | { op: "param"; name: string; cmp: Comparison; value: number | string }
  | { op: "setting"; id: string; cmp: Comparison; value: number }
  | { op: "difficulty"; id: string };

/** What conditions are tested against: the World's readers. */
export interface ConditionSubject {
  gauge(id: string): number;
  state(id: string): number;
  flag(id: string): boolean;
  setting(id: string): number;
  param(name: string): number | string;
  readonly difficultyId: string;
}

/**
 * How deep "and", "or" and "not" may nest. No author writes more; a document that does is read to this
 * depth (a condition reaching deeper does not hold), so that no reader runs out of call stack on it.
 */
export const MAX_CONDITION_DEPTH = 64;

/** No key, or null: the requirement is absent and holds. */
export function isAbsentCondition(raw: unknown): raw is null | undefined {
  return raw === undefined || raw === null;
}

function isComparison(value: unknown): value is Comparison {
  return value === ">" || value === ">=" || value === "<" || value === "<=" || value === "==" || value === "!=";
}

/**
 * The typed view of a present condition record, or undefined when its `op` is unknown or its keys do not
 * fit. The record itself is returned: conditions are tested every frame and must not allocate.
 */
export function narrowCondition(raw: unknown): Condition | undefined {
  return isRecord(raw) && fitsItsOp(raw) ? (raw as Condition) : undefined;
}

function fitsItsOp(raw: JsonRecord): boolean {
  const { id, cmp, value } = raw;
  switch (raw.op) {
    case "always":
      return true;
    case "and":
    case "or":
      return Array.isArray(raw.of);
    case "not":
      return isRecord(raw.of);
    case "gauge":
    case "state":
    case "setting":
      return typeof id === "string" && isComparison(cmp) && typeof value === "number";
    case "flag":
      return typeof id === "string" && typeof value === "boolean";
    case "param":
      return typeof raw.name === "string" && isComparison(cmp) && (typeof value === "number" || typeof value === "string");
    case "difficulty":
      return typeof id === "string";
    default:
      return false;
  }
}

/** "==" and "!=" are exact (no conversion between text and numbers); the orderings need two values of one kind. */
export function compare(left: number | string, cmp: Comparison, right: number | string): boolean {
  if (cmp === "==") return left === right;
  if (cmp === "!=") return left !== right;
  if (typeof left !== typeof right) return false;
  switch (cmp) {
    case ">":
      return left > right;
    case ">=":
      return left >= right;
    case "<":
      return left < right;
    case "<=":
      return left <= right;
  }
}
