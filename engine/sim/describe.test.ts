import { describe as group, expect, it } from "vitest";
import { describe } from "./describe";
import { wheelProject, wheelScene } from "./fixtures/wheel";
import { World } from "./World";

const labels = new World(wheelProject(), wheelScene());
const water = { op: "gauge", id: "water", cmp: ">=", value: 50 };
const guide = { op: "flag", id: "form_done", value: true };

group("describe", () => {
  it.each([
    [undefined, "条件なし"],
    [{ op: "always" }, "常に成立"],
    [water, "水分が50%以上"],
    [{ op: "gauge", id: "nope", cmp: "!=", value: 5 }, "nopeが5%と等しくない"],
    [{ op: "state", id: "potStage", cmp: "<", value: 2 }, "器の段階が「立ち上げ」より小さい"],
    [{ op: "state", id: "potStage", cmp: ">", value: 9 }, "器の段階が「9」より大きい"],
    [guide, "成形済みが済んでいる"],
    [{ op: "flag", id: "form_done", value: false }, "成形済みがまだ"],
    [{ op: "param", name: "hand", cmp: "==", value: "active" }, "手の接触状態がactiveと等しい"],
    [{ op: "param", name: "holdMs", cmp: ">=", value: 500 }, "押下時間(ms)が500以上"],
    [{ op: "param", name: "dragCount", cmp: "<=", value: 3 }, "ドラッグ回数が3以下"],
    [{ op: "param", name: "speed", cmp: "<=", value: 0.4 }, "回転が0.4以下"],
    [{ op: "setting", id: "autoFinish", cmp: "==", value: 1 }, "設定「自動で止める」がON"],
    [{ op: "setting", id: "autoFinish", cmp: "==", value: 0 }, "設定「自動で止める」がOFF"],
    [{ op: "setting", id: "wheelVolume", cmp: ">", value: 0.5 }, "設定「音量」が0.5より大きい"],
    [{ op: "difficulty", id: "hard" }, "難易度が「むずかしい」"],
    [{ op: "and", of: [water, guide] }, "水分が50%以上 かつ 成形済みが済んでいる"],
    [{ op: "or", of: [water, { op: "and", of: [guide, water] }] }, "水分が50%以上 または （成形済みが済んでいる かつ 水分が50%以上）"],
    [{ op: "not", of: guide }, "成形済みが済んでいる でない"],
    [{ op: "not", of: { op: "or", of: [guide, water] } }, "（成形済みが済んでいる または 水分が50%以上） でない"],
    [{ op: "sometimes" }, "不明な条件"],
  ])("%j reads %s", (condition, text) => {
    expect(describe(condition, labels)).toBe(text);
  });
});
