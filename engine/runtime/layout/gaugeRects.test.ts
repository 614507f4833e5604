import { describe, expect, it } from "vitest";
import type { Gauge, ProjectDoc, SceneDoc } from "../../content/types";
import { defaultGaugeRect, gaugeRects } from "./gaugeRects";

const gauge = (id: string, more: Partial<Gauge> = {}): Gauge => ({ id, label: id, min: 0, max: 100, initial: 0, ...more });

const project = {
  meta: { title: "t", virtualWidth: 1000, virtualHeight: 1000 },
  gauges: [gauge("g_a"), gauge("g_placed", { rect: { x: 10, y: 10, w: 100, h: 20 }, anchor: "topright", pivot: "topright" }), gauge("g_b")],
} as unknown as ProjectDoc;

const scene = { enabledGauges: ["g_b", "g_placed", "g_unknown", "g_a"] } as unknown as SceneDoc;

describe("gauge bars", () => {
  it("places bars with a rect by their anchor and stacks the others in the default column, in the scene's order", () => {
    // A 2000 × 1000 surface: scale 1, bars of 500 on the left and right.
    const rects = gaugeRects(project, scene, { w: 2000, h: 1000 });
    const tenths = (n: number) => Math.round(n * 10) / 10;
    expect(rects.map(({ gauge, rect }) => [gauge.id, ...[rect.x, rect.y, rect.w, rect.h].map(tenths)])).toEqual([
      ["g_b", 1193, 700, 295, 22],
      ["g_placed", 1410, 10, 100, 20],
      ["g_a", 1193, 736, 295, 22],
    ]);
  });

  it("gives a gauge's default slot by its place among the enabled gauges, rounded", () => {
    expect(defaultGaugeRect(project, scene, "g_a")).toEqual({ x: 693, y: 772, w: 295, h: 22 });
    expect(defaultGaugeRect(project, scene, "g_none")).toEqual({ x: 693, y: 700, w: 295, h: 22 });
  });
});
