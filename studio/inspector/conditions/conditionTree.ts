// The condition tree editor's changes, as pure functions that build a new condition value.

import type { Condition, ProjectDoc } from "../../../engine/content/types";

export type ConditionOp = "gauge" | "state" | "flag" | "param" | "setting" | "difficulty" | "and" | "or" | "not" | "always";

export const KIND_ENTRIES: readonly { op: ConditionOp; label: string }[] = [
  { op: "gauge", label: "ゲージの値" },
  { op: "state", label: "ステートの段階" },
  { op: "flag", label: "フラグ" },
  { op: "param", label: "実行時の値" },
  { op: "setting", label: "設定画面の項目" },
  { op: "difficulty", label: "選んでいる難易度" },
  { op: "and", label: "すべて満たす（かつ）" },
  { op: "or", label: "どれか満たす（または）" },
  { op: "not", label: "〜でない" },
  { op: "always", label: "常に成立" },
];

export const COMPARISONS: readonly { cmp: string; label: string }[] = [
  { cmp: ">", label: "より大きい" },
  { cmp: ">=", label: "以上" },
  { cmp: "<", label: "より小さい" },
  { cmp: "<=", label: "以下" },
  { cmp: "==", label: "と等しい" },
  { cmp: "!=", label: "と等しくない" },
];

export function gaugeTemplate(project: ProjectDoc): Condition {
  return { op: "gauge", id: project.gauges[0]?.id ?? "", cmp: ">", value: 50 };
}

export function stateTemplate(project: ProjectDoc): Condition {
  return { op: "state", id: project.states[0]?.id ?? "", cmp: ">=", value: 1 };
}

/** What a node becomes when its kind is chosen; `previous` is the node it replaces. */
export function templateFor(op: ConditionOp, previous: Condition, project: ProjectDoc): Condition {
  const inner = previous.op === "always" ? gaugeTemplate(project) : previous;
  switch (op) {
    case "gauge":
      return gaugeTemplate(project);
    case "state":
      return stateTemplate(project);
    case "flag":
      return { op: "flag", id: project.flags[0]?.id ?? "", value: true };
    case "param":
      return { op: "param", name: "hand", cmp: "==", value: "active" };
    case "setting":
      return { op: "setting", id: project.settings?.[0]?.id ?? "", cmp: "==", value: 1 };
    case "difficulty": {
      const id = project.difficulties.some((difficulty) => difficulty.id === project.defaultDifficulty) ? project.defaultDifficulty : (project.difficulties[0]?.id ?? "");
      return { op: "difficulty", id };
    }
    case "and":
    case "or":
      return { op, of: [inner] };
    case "not":
      return { op: "not", of: inner };
    case "always":
      return { op: "always" };
  }
}

/** Choosing the kind a node already has changes nothing. */
export function withKind(node: Condition, op: ConditionOp, project: ProjectDoc): Condition {
  return node.op === op ? node : templateFor(op, node, project);
}

/** An `and` or `or` without one operand: the one left stands alone, none leaves `always`. */
export function withoutOperand(node: Condition, index: number): Condition {
  const of = Array.isArray(node.of) ? (node.of as Condition[]).filter((_, at) => at !== index) : [];
  if (of.length === 0) return { op: "always" };
  if (of.length === 1) return of[0]!;
  return { ...node, of };
}

/** The condition with the node at `path` (operand indices; `not` has the single index 0) replaced. */
export function replaceAt(root: Condition, path: readonly number[], replace: (node: Condition) => Condition): Condition {
  if (path.length === 0) return replace(root);
  const [first, ...rest] = path;
  if (root.op === "not") return { ...root, of: replaceAt(root.of as Condition, rest, replace) };
  const of = (root.of as Condition[]).map((member, index) => (index === first ? replaceAt(member, rest, replace) : member));
  return { ...root, of };
}

/** The top-level " 条件を足す（かつ）": the condition and a state condition. */
export function andedWithState(root: Condition, project: ProjectDoc): Condition {
  return { op: "and", of: [root, stateTemplate(project)] };
}
