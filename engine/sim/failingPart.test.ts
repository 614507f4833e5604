import { describe, expect, it } from "vitest";
import { refusalReason, refusalSentence } from "./failingPart";
import { wheelProject, wheelScene } from "./fixtures/wheel";
import { World } from "./World";

// The world as a refused touch finds it: the clay half formed, centred, dry, on "normal".
function world(): World {
  const subject = new World(wheelProject(), wheelScene());
  subject.gauges.set("form", 32.04);
  subject.gauges.set("water", 12);
  subject.states.set("potStage", 1);
  subject.userParams.set("speed", 1.5);
  return subject;
}

const formAbove50 = { op: "gauge", id: "form", cmp: ">", value: 50 };
const waterAtLeast20 = { op: "gauge", id: "water", cmp: ">=", value: 20 };
const centred = { op: "state", id: "potStage", cmp: ">=", value: 1 };
const guided = { op: "flag", id: "form_done", value: true };

describe("refusalSentence", () => {
  it.each([
    ["gauge", formAbove50, "「成形度が50%より大きい」を満たしていません（いまは 32）"],
    ["state", { op: "state", id: "potStage", cmp: ">=", value: 2 }, "「器の段階が「立ち上げ」以上」を満たしていません（いまは 「土殺し」）"],
    ["flag", guided, "「成形済みが済んでいる」を満たしていません（いまは まだ）"],
    ["param", { op: "param", name: "speed", cmp: "<=", value: 1 }, "「回転が1以下」を満たしていません（いまは 1.5）"],
    ["gesture param", { op: "param", name: "hand", cmp: "==", value: "active" }, "「手の接触状態がactiveと等しい」を満たしていません（いまは none）"],
    ["setting", { op: "setting", id: "autoFinish", cmp: "==", value: 1 }, "「設定「自動で止める」がON」を満たしていません（いまは OFF）"],
    ["difficulty", { op: "difficulty", id: "hard" }, "「難易度が「むずかしい」」を満たしていません（いまは 「ふつう」）"],
    // "and" narrows to its first failing member, also when that member is nested.
    ["and", { op: "and", of: [centred, formAbove50, guided] }, "「成形度が50%より大きい」を満たしていません（いまは 32）"],
    ["and in and", { op: "and", of: [centred, { op: "and", of: [centred, guided] }] }, "「成形済みが済んでいる」を満たしていません（いまは まだ）"],
    // "or" fails as a whole: each of its values is named.
    [
      "or",
      { op: "or", of: [formAbove50, waterAtLeast20] },
      "「成形度が50%より大きい または 水分が20%以上」を満たしていません（いまは 成形度 32、水分 12）",
    ],
    ["or of one", { op: "or", of: [guided] }, "「成形済みが済んでいる」を満たしていません（いまは まだ）"],
    ["not", { op: "not", of: centred }, "「器の段階が「土殺し」以上 でない」を満たしていません（いまは 器の段階 「土殺し」）"],
    [
      "or inside and",
      { op: "and", of: [centred, { op: "or", of: [guided, { op: "not", of: centred }] }] },
      "「成形済みが済んでいる または 器の段階が「土殺し」以上 でない」を満たしていません（いまは 成形済み まだ、器の段階 「土殺し」）",
    ],
    ["unknown op", { op: "sometimes" }, "「不明な条件」を満たしていません"],
  ])("%s", (_kind, condition, sentence) => {
    expect(refusalSentence(condition, world())).toBe(sentence);
  });

  it("is undefined for a requirement that holds", () => {
    expect(refusalSentence({ op: "and", of: [centred, { op: "not", of: guided }] }, world())).toBeUndefined();
    expect(refusalSentence(undefined, world())).toBeUndefined();
  });
});

describe("refusalReason", () => {
  it.each([
    ["a stage whose own requirement fails", 3, { type: "setState", id: "potStage", value: 4 }, "「口を広げる」へ進むための「成形度が60%以上」を満たしていません（いまは 32）"],
    ["a step past the last stage", 4, { type: "stepState", id: "potStage", by: 1 }, "「器の段階」を「5」にはできません（いまは「口を広げる」）"],
  ])("names %s when the requirement holds", (_case, stage, effect, reason) => {
    const subject = world();
    subject.states.set("potStage", stage);
    expect(refusalReason(centred, [{ type: "gauge", id: "form", add: 1 }, effect], subject)).toBe(reason);
  });
});
