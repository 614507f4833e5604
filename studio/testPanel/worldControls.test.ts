import { describe, expect, it } from "vitest";

import type { ProjectDoc, SceneDoc } from "../../engine/content/types";
import { tinyGame } from "../../engine/runtime/engineFixtures";
import { World } from "../../engine/sim/World";
import { setGaugeThroughThresholds, shortLabel, stageDown, stageUp, statesOfScene } from "./worldControls";

function game(): { project: ProjectDoc; scene: SceneDoc } {
  const { project, scene } = tinyGame();
  project.gauges = [
    {
      id: "form",
      label: "形",
      min: 0,
      max: 100,
      initial: 0,
      thresholds: [30, 60, 90].map((at) => ({ at, label: `${at}`, effects: [{ type: "setFlag", id: `f${at}`, value: true }] })),
    },
    {
      id: "water",
      label: "水",
      min: 0,
      max: 100,
      initial: 60,
      thresholds: [{ at: 25, label: "乾燥", direction: "down", once: false, effects: [{ type: "setFlag", id: "f30", value: true }] }],
    },
  ] as ProjectDoc["gauges"];
  project.flags = [{ id: "f30", label: "" }, { id: "f60", label: "" }, { id: "f90", label: "" }, { id: "opened", label: "" }];
  project.states = [
    { id: "plain", label: "ただの値", initial: 0 },
    {
      id: "fire",
      label: "炎",
      type: "stage",
      initial: 0,
      stages: [{ label: "あぶり" }, { label: "ねらし", onEnter: [{ type: "delay", ms: 0, effects: [{ type: "setFlag", id: "opened", value: true }] }] }],
    },
    { id: "unused", label: "", initial: 0 },
  ] as ProjectDoc["states"];
  scene.enabledGauges = ["form", "water"];
  scene.windows[0]!.layers = [{ name: "pot", variants: [], boundTo: "fire", x: 0, y: 0 }];
  scene.onEnter = [{ type: "setState", id: "plain", value: 1 }] as SceneDoc["onEnter"];
  return { project, scene };
}

describe("the test panel's world controls", () => {
  it("sets a gauge through each threshold in order and keeps the other gauges, one that starts above 0 too", () => {
    const { project, scene } = game();
    const world = new World(project, scene);
    world.addGauge("water", -15);
    setGaugeThroughThresholds(world, "form", 80);
    expect([world.gauge("form"), world.gauge("water")]).toEqual([80, 45]);
    expect(world.events.filter((event) => event.kind === "threshold").map((event) => event.message)).toEqual(["形 30% — 30", "形 60% — 60"]);
    expect([world.flag("f30"), world.flag("f60"), world.flag("f90")]).toEqual([true, true, false]);
  });

  it.each([
    [20, 20, ["水 25% — 乾燥"]],
    [75, 75, []],
    [60, 60, []],
    [24.5, 24.5, ["水 25% — 乾燥"]],
  ] as const)("sets a gauge starting at 60 to %s, below its start too, firing what it crosses", (target, value, fired) => {
    const world = new World(game().project, game().scene);
    setGaugeThroughThresholds(world, "water", target);
    expect(world.gauge("water")).toBe(value);
    expect(world.events.filter((event) => event.kind === "threshold").map((event) => event.message)).toEqual(fired);
  });

  it("steps a stage down clearing the flags its entry set (nested ones too), and does nothing at stage 0", () => {
    const { project } = game();
    const world = new World(project, game().scene);
    const fire = project.states[1]!;
    let entered = 0;
    world.onStageEnter = () => entered++;
    stageUp(world, fire);
    stageUp(world, fire);
    world.setFlag("opened", true);
    stageDown(world, fire);
    expect([world.state("fire"), world.flag("opened"), entered]).toEqual([0, false, 1]);
    stageDown(world, fire);
    expect(world.state("fire")).toBe(0);
  });

  it("lists the states the scene names by id or boundTo, in project order, and cuts long stage labels", () => {
    const { project, scene } = game();
    expect(statesOfScene(project, scene).map((state) => state.id)).toEqual(["plain", "fire"]);
    expect([shortLabel("一二三四五六七八九十"), shortLabel("一二三四五六")]).toEqual(["一二三四五六…", "一二三四五六"]);
  });
});
