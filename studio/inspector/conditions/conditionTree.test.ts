import { describe, expect, it } from "vitest";
import type { Condition, ProjectDoc } from "../../../engine/content/types";
import { replaceAt, withKind, withoutOperand } from "./conditionTree";

const project = {
  gauges: [{ id: "form" }],
  states: [{ id: "potStage" }],
  flags: [{ id: "first_touch" }],
  difficulties: [{ id: "easy" }, { id: "normal" }],
  defaultDifficulty: "normal",
} as unknown as ProjectDoc;

const gauge: Condition = { op: "gauge", id: "form", cmp: ">", value: 50 };
const flag: Condition = { op: "flag", id: "first_touch", value: true };

describe("condition tree changes", () => {
  it.each([
    { name: "one of two operands leaves the other as the whole condition", node: { op: "and", of: [gauge, flag] }, index: 0, result: flag },
    { name: "the last operand leaves always", node: { op: "or", of: [gauge] }, index: 0, result: { op: "always" } },
    { name: "one of three leaves the shorter list", node: { op: "and", of: [gauge, flag, gauge] }, index: 1, result: { op: "and", of: [gauge, gauge] } },
  ])("removing $name", ({ node, index, result }) => {
    expect(withoutOperand(node, index)).toEqual(result);
  });

  it.each([
    { name: "and on always holds one gauge condition", node: { op: "always" }, op: "and", result: { op: "and", of: [gauge] } },
    { name: "not wraps the previous node", node: flag, op: "not", result: { op: "not", of: flag } },
    { name: "difficulty takes the default", node: gauge, op: "difficulty", result: { op: "difficulty", id: "normal" } },
    { name: "the same kind changes nothing", node: { ...gauge, value: 7 }, op: "gauge", result: { ...gauge, value: 7 } },
  ] as const)("choosing a kind: $name", ({ node, op, result }) => {
    expect(withKind(node, op, project)).toEqual(result);
  });

  it("replaces a nested node and leaves the rest of the tree as it was", () => {
    const root: Condition = { op: "and", of: [gauge, { op: "not", of: flag }] };
    const next = replaceAt(root, [1, 0], () => gauge);
    expect(next).toEqual({ op: "and", of: [gauge, { op: "not", of: gauge }] });
    expect(root).toEqual({ op: "and", of: [gauge, { op: "not", of: flag }] });
  });
});
