import { describe, expect, it } from "vitest";
import { screenFit } from "../layout/screenFit";
import { gridLines } from "./gridLines";

const virtual = { virtualWidth: 100, virtualHeight: 50 };

describe("edit grid", () => {
  it.each([
    // scale, lines across, lines down, alphas of the dark lines
    [1, 11, 6, [0.16, 0.07]],
    // A 3-pixel step keeps only every fifth line.
    [0.3, 3, 2, [0.16]],
    // Even every fifth line would be closer than 4 pixels.
    [0.05, 0, 0, []],
  ])("at scale %s draws %i × %i lines", (scale, across, down, alphas) => {
    const area = screenFit(virtual, { w: 100 * scale, h: 50 * scale });
    const lines = gridLines(area, 10, 50 * scale);
    const dark = lines.filter((line) => line.color[0] === 0.05);
    expect(dark.filter((line) => line.h === area.vh).length).toBe(across);
    expect(dark.filter((line) => line.w === area.vw).length).toBe(down);
    expect([...new Set(dark.map((line) => line.alpha))]).toEqual(alphas);
  });

  it("puts a light line one thickness beside each dark one, thicker on tall surfaces", () => {
    const area = screenFit(virtual, { w: 4000, h: 2000 });
    const [dark, light] = gridLines(area, 10, 2000);
    expect(dark).toMatchObject({ x: 0, w: 2 });
    expect(light).toMatchObject({ x: 2, w: 2, alpha: 0.16 * 0.75 });
  });
});
