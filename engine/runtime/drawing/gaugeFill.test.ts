import { describe, expect, it } from "vitest";
import type { Gauge } from "../../content/types";
import { gaugeFill } from "./gaugeFill";

const gauge = (more: Partial<Gauge> = {}): Gauge => ({ id: "g", label: "G", min: 0, max: 100, initial: 0, ...more });

describe("gaugeFill", () => {
  it.each([
    { name: "a plain gauge by value / max", gauge: gauge(), value: 25, level: 0, fill: { fraction: 0.25, dividers: [] } },
    { name: "a plain gauge clamped at full", gauge: gauge(), value: 150, level: 0, fill: { fraction: 1, dividers: [] } },
    { name: "a gauge with a max below 1 by value / 1", gauge: gauge({ max: 0.5 }), value: 0.5, level: 0, fill: { fraction: 0.5, dividers: [] } },
    {
      name: "a per-level gauge toward its current level's need",
      gauge: gauge({ levelMode: "perLevel", levelState: "lv", levelNeeds: [10, 40] }),
      value: 10,
      level: 1,
      fill: { fraction: 0.25, dividers: [] },
    },
    {
      name: "a per-level gauge past its needs toward the max",
      gauge: gauge({ levelMode: "perLevel", levelState: "lv", levelNeeds: [10, 40] }),
      value: 50,
      level: 2,
      fill: { fraction: 0.5, dividers: [] },
    },
    {
      name: "a cumulative gauge with dividers at the running sums of its needs",
      gauge: gauge({ levelMode: "cumulative", levelState: "lv", levelNeeds: [20, 30, 50] }),
      value: 40,
      level: 1,
      fill: { fraction: 0.4, dividers: [0.2, 0.5] },
    },
    {
      name: "an even-width cumulative gauge by its level and the part of the next need",
      gauge: gauge({ levelMode: "cumulative", levelState: "lv", levelNeeds: [20, 30, 50], levelEvenWidth: true }),
      value: 35,
      level: 1,
      fill: { fraction: (1 + 0.5) / 3, dividers: [1 / 3, 2 / 3] },
    },
    {
      name: "an even-width cumulative gauge at its last level as full",
      gauge: gauge({ levelMode: "cumulative", levelState: "lv", levelNeeds: [20, 30], levelEvenWidth: true }),
      value: 50,
      level: 5,
      fill: { fraction: 1, dividers: [0.5] },
    },
  ])("fills $name", ({ gauge, value, level, fill }) => {
    const result = gaugeFill(gauge, value, level);
    expect(result.fraction).toBeCloseTo(fill.fraction, 9);
    expect(result.dividers.map((at) => Number(at.toFixed(9)))).toEqual(fill.dividers.map((at) => Number(at.toFixed(9))));
  });
});
