import { describe, expect, it } from "vitest";
import type { Button } from "../content/types";
import { testEngine, tinyGame } from "./engineFixtures";

describe("button labels", () => {
  const always = { op: "always" };
  it.each<[string, Partial<Button>, boolean, string]>([
    ["an auto switch without a label", { label: "", action: { type: "toggleAuto" } }, true, "オート：ON"],
    ["an auto switch with a label", { label: "自動", action: { type: "toggleAuto" } }, false, "自動：OFF"],
    ["an auto switch with its other label", { label: "止まっている", labelAlt: "回っている", action: { type: "toggleAuto" } }, true, "回っている"],
    ["a speed switch without a label", { label: "", action: { type: "toggleSpeed" } }, true, "速さ：速い"],
    ["a button whose toggle holds", { label: "開く", labelAlt: "閉じる", toggleWhen: always }, false, "閉じる"],
    ["a button with another label but no toggle", { label: "開く", labelAlt: "閉じる" }, false, "開く"],
  ])("%s", (_, more, on, expected) => {
    const scenes = tinyGame();
    const button: Button = { id: "btn", label: "", rect: { x: 0, y: 0, w: 10, h: 10 }, action: { type: "action", id: "act_add" }, ...more };
    scenes.scene.windows[0]!.buttons = [button];
    const { engine } = testEngine(scenes.project, scenes.scene);
    if (on) {
      engine.toggleAuto("main", "btn", undefined, undefined);
      engine.toggleSpeed("main");
    }
    expect(engine.buttonLabel(scenes.scene.windows[0]!, button)).toBe(expected);
  });
});
