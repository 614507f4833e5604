import { isAbsentCondition, MAX_CONDITION_DEPTH, narrowCondition, type Comparison } from "./condition";

/** Display names for the ids a condition mentions; each falls back to the id (a stage to its index). */
export interface ConditionLabels {
  gaugeLabel(id: string): string;
  stateLabel(id: string): string;
  stageLabel(id: string, index: number): string;
  flagLabel(id: string): string;
  paramLabel(id: string): string;
  settingLabel(id: string): string;
  difficultyLabel(id: string): string;
}

const COMPARISON_WORDS: Record<Comparison, string> = {
  ">": "より大きい",
  ">=": "以上",
  "<": "より小さい",
  "<=": "以下",
  "==": "と等しい",
  "!=": "と等しくない",
};

const BUILT_IN_PARAM_LABELS = new Map([
  ["hand", "手の接触状態"],
  ["holdMs", "押下時間(ms)"],
  ["dragCount", "ドラッグ回数"],
]);

/** The name a param goes by in sentences: the built-in gesture readings have their own. */
export function paramName(name: string, labels: ConditionLabels): string {
  return BUILT_IN_PARAM_LABELS.get(name) ?? labels.paramLabel(name);
}

/** The studio's Japanese label of a condition. */
export function describe(raw: unknown, labels: ConditionLabels): string {
  return describeAt(raw, labels, 0);
}

function describeAt(raw: unknown, labels: ConditionLabels, depth: number): string {
  if (isAbsentCondition(raw)) return "条件なし";
  if (depth > MAX_CONDITION_DEPTH) return "入れ子が深すぎる条件";
  const condition = narrowCondition(raw);
  if (!condition) return "不明な条件";
  switch (condition.op) {
    case "always":
      return "常に成立";
    case "and":
      return condition.of.map((member) => describeMember(member, labels, depth + 1)).join(" かつ ");
    case "or":
      return condition.of.map((member) => describeMember(member, labels, depth + 1)).join(" または ");
    case "not":
      return `${describeMember(condition.of, labels, depth + 1)} でない`;
    case "gauge":
      return `${labels.gaugeLabel(condition.id)}が${condition.value}%${COMPARISON_WORDS[condition.cmp]}`;
    case "state":
      return `${labels.stateLabel(condition.id)}が「${labels.stageLabel(condition.id, condition.value)}」${COMPARISON_WORDS[condition.cmp]}`;
    case "flag":
      return `${labels.flagLabel(condition.id)}${condition.value ? "が済んでいる" : "がまだ"}`;
    case "param": {
      const label = paramName(condition.name, labels);
      return `${label}が${condition.value}${COMPARISON_WORDS[condition.cmp]}`;
    }
    case "setting": {
      const label = labels.settingLabel(condition.id);
      if (condition.cmp === "==" && (condition.value === 0 || condition.value === 1)) {
        return `設定「${label}」が${condition.value === 1 ? "ON" : "OFF"}`;
      }
      return `設定「${label}」が${condition.value}${COMPARISON_WORDS[condition.cmp]}`;
    }
    case "difficulty":
      return `難易度が「${labels.difficultyLabel(condition.id)}」`;
  }
}

// Without parentheses "A かつ B または C" would not say which way it groups.
function describeMember(member: unknown, labels: ConditionLabels, depth: number): string {
  const text = describeAt(member, labels, depth);
  const op = narrowCondition(member)?.op;
  return op === "and" || op === "or" ? `（${text}）` : text;
}
