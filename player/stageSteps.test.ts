import { describe, expect, it } from "vitest";
import { testEngine, tinyGame } from "../engine/runtime/engineFixtures";
import { sceneIds } from "./sceneIds";
import { stageDown, stageUp } from "./stageSteps";

describe("the debug panel's stage steps", () => {
  it("Lv− clears the flags the stage's entry set, so that Lv＋ plays its dialogue again", () => {
    const { project, scene } = tinyGame();
    project.states = [
      {
        id: "st",
        label: "st",
        type: "stage",
        initial: 0,
        stages: [
          { label: "一" },
          { label: "二", onEnter: [{ type: "random", chance: 1, effects: [{ type: "setFlag", id: "fl", value: true }] }, { type: "dialogue", id: "dl_two" }] },
        ],
      },
    ];
    const { engine } = testEngine(project, scene);
    engine.update(16);
    stageUp(engine.world, "st");
    engine.update(16);
    expect([engine.world.state("st"), engine.world.flag("fl"), engine.dialogueActive]).toEqual([1, true, true]);
    engine.actions.cancelDialogue();
    stageDown(engine.world, "st");
    expect([engine.world.state("st"), engine.world.flag("fl")]).toEqual([0, false]);
    stageDown(engine.world, "st");
    expect(engine.world.state("st")).toBe(0);
    stageUp(engine.world, "st");
    expect(engine.dialogueActive).toBe(true);
  });

  it("scope to the ids and bound states a scene document names", () => {
    expect(sceneIds({ id: "s", windows: [{ layers: [{ boundTo: "st_pot" }], actions: [{ id: "act", effects: [{ id: "g" }] }] }] })).toEqual(
      new Set(["s", "st_pot", "act", "g"]),
    );
  });
});
