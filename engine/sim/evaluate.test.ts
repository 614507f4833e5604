import { describe, expect, it } from "vitest";
import { MAX_CONDITION_DEPTH } from "./condition";
import { describe as describeCondition } from "./describe";
import { evaluate } from "./evaluate";
import { wheelProject, wheelScene } from "./fixtures/wheel";
import { World } from "./World";

// The wheel world at its start: water 60, potStage 0, hand "none", speed 1, showGuide 1, difficulty "normal".
const world = new World(wheelProject(), wheelScene());
const water = (cmp: string, value: unknown) => ({ op: "gauge", id: "water", cmp, value });

describe("evaluate", () => {
  it.each([
    ["absent", undefined, true],
    ["null", null, true],
    ["always", { op: "always" }, true],
    ["an unknown op", { op: "sometimes" }, false],
    ["an unknown cmp", water("=>", 60), false],
    ["a gauge comparison", water(">=", 60), true],
    ["a strict gauge comparison", water(">", 60), false],
    ["a state comparison", { op: "state", id: "potStage", cmp: "==", value: 0 }, true],
    ["a setting comparison", { op: "setting", id: "showGuide", cmp: "!=", value: 0 }, true],
    ["a declared param", { op: "param", name: "speed", cmp: "<=", value: 1 }, true],
    ["an undeclared param, read as 0", { op: "param", name: "nope", cmp: "==", value: 0 }, true],
    ["the hand as text", { op: "param", name: "hand", cmp: "==", value: "none" }, true],
    ["no conversion from text for ==", { op: "param", name: "speed", cmp: "==", value: "1" }, false],
    ["no conversion from text for !=", { op: "param", name: "speed", cmp: "!=", value: "1" }, true],
    ["no ordering between text and a number", { op: "param", name: "hand", cmp: ">", value: 0 }, false],
    ["a gauge value given as text", water("==", "60"), false],
    ["an undeclared flag against false", { op: "flag", id: "nope", value: false }, true],
    ["a flag without a boolean value", { op: "flag", id: "form_done" }, false],
    ["the current difficulty", { op: "difficulty", id: "normal" }, true],
    ["not of another difficulty", { op: "not", of: { op: "difficulty", id: "easy" } }, true],
    ["not of the current difficulty", { op: "not", of: { op: "difficulty", id: "normal" } }, false],
    ["not without a member", { op: "not" }, false],
    ["not with an array member", { op: "not", of: [{ op: "always" }] }, false],
    ["an empty and", { op: "and", of: [] }, true],
    ["an empty or", { op: "or", of: [] }, false],
    ["an and without of", { op: "and" }, false],
    ["an and with a failing member", { op: "and", of: [{ op: "always" }, water("<", 10)] }, false],
    ["an or with a holding member", { op: "or", of: [water("<", 10), { op: "always" }] }, true],
    ["an or whose only fault is in a branch that fails", { op: "or", of: [{ op: "bogus" }, water(">", 0)] }, true],
  ])("%s", (_, condition, expected) => {
    expect(evaluate(condition, world)).toBe(expected);
  });

  it("stops at the first member that decides", () => {
    const read: string[] = [];
    const subject = {
      gauge: (id: string) => (read.push(id), 0),
      state: () => 0,
      flag: () => false,
      setting: () => 0,
      param: () => 0,
      difficultyId: "normal",
    };
    const gauge = (id: string) => ({ op: "gauge", id, cmp: "==", value: 1 });
    evaluate({ op: "and", of: [gauge("a"), gauge("b")] }, subject);
    evaluate({ op: "or", of: [{ op: "always" }, gauge("c")] }, subject);
    expect(read).toEqual(["a"]);
  });

  it("reads nesting to its depth bound, where describing and testing a document nested far deeper cannot overflow", () => {
    const nest = (depth: number) => {
      let condition: unknown = { op: "always" };
      for (let i = 0; i < depth; i++) condition = { op: "not", of: { op: "not", of: condition } };
      return condition;
    };
    expect(evaluate(nest(MAX_CONDITION_DEPTH / 2), world)).toBe(true);
    expect(evaluate(nest(MAX_CONDITION_DEPTH), world)).toBe(false);
    expect(evaluate(nest(20_000), world)).toBe(false);
    expect(describeCondition(nest(20_000), world)).toContain("入れ子が深すぎる条件");
  });
});
