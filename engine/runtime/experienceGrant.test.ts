import { describe, expect, it } from "vitest";
import type { Gauge } from "../content/types";
import { World } from "../sim/World";
import { applyExpGrant } from "./experienceGrant";
import { tinyGame } from "./engineFixtures";

function worldWith(gauge: Partial<Gauge>, initialLevel = 0): World {
  const { project, scene } = tinyGame();
  const stages = [0, 1, 2, 3].map((n) => ({ label: String(n) }));
  project.states.push({ id: "lv", label: "lv", type: "stage", initial: initialLevel, stages });
  project.gauges.push({ id: "xp", label: "xp", min: 0, max: 100, initial: 0, levelState: "lv", ...gauge });
  scene.enabledGauges.push("xp");
  return new World(project, scene);
}

describe("the experience grant", () => {
  it.each<[string, Partial<Gauge>, number, number, [level: number, value: number]]>([
    ["cumulative: passes every level whose running sum it reaches", { levelMode: "cumulative", levelNeeds: [10, 20, 30] }, 0, 35, [2, 35]],
    ["cumulative: stops at the last stage", { levelMode: "cumulative", levelNeeds: [10, 10, 10, 10] }, 0, 90, [3, 90]],
    ["cumulative: capped at the max", { levelMode: "cumulative", levelNeeds: [10, 20, 30] }, 0, 500, [3, 100]],
    ["perLevel: spends the needs level by level and keeps the rest", { levelMode: "perLevel", levelNeeds: [10, 20, 30] }, 0, 35, [2, 5]],
    ["perLevel: starts from the current level", { levelMode: "perLevel", levelNeeds: [10, 20, 30] }, 1, 25, [2, 5]],
    ["perLevel: at the top stage the rest is capped at the max", { levelMode: "perLevel", levelNeeds: [10, 10, 10] }, 0, 500, [3, 100]],
    ["perLevel without needs: the gauge's max is each level's need", { levelMode: "perLevel" }, 0, 250, [2, 50]],
    ["without a level mode: an ordinary clamped change", {}, 0, 150, [0, 100]],
  ])("%s", (_, gauge, initialLevel, amount, [level, value]) => {
    const world = worldWith(gauge, initialLevel);
    applyExpGrant(world, "xp", amount);
    expect([world.state("lv"), world.gauge("xp")]).toEqual([level, value]);
  });

  it("skips a gauge the project does not define", () => {
    const world = worldWith({});
    expect(() => applyExpGrant(world, "nothing", 10)).not.toThrow();
  });
});
