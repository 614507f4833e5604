import { describe, expect, it } from "vitest";
import type { BlendMode } from "../content/types";
import { FLOATS_PER_QUAD, MAX_QUADS, QuadBatch, quadIndices, type QuadParams } from "./QuadBatch";

interface Submitted {
  blend: BlendMode;
  textures: string[];
  quads: number;
  /** Texture slot of every quad of the batch. */
  slots: number[];
}

// Records what a graphics adaptor would be asked to draw.
class RecordingBatch extends QuadBatch<string> {
  readonly submitted: Submitted[] = [];
  readonly blends: BlendMode[] = [];

  protected override submit(textures: readonly string[], quadCount: number): void {
    const slots = Array.from({ length: quadCount }, (_, q) => this.vertices[q * FLOATS_PER_QUAD + 11]!);
    this.submitted.push({ blend: this.currentBlend, textures: [...textures], quads: quadCount, slots });
  }

  protected override applyBlend(mode: BlendMode): void {
    this.blends.push(mode);
  }
}

const unit: QuadParams = { x: 0, y: 0, w: 1, h: 1 };

function frameOf(units: number, draws: [texture: string, blend?: BlendMode][]): RecordingBatch {
  const batch = new RecordingBatch(units);
  batch.beginFrame();
  for (const [texture, blend] of draws) batch.draw(texture, { ...unit, blend });
  batch.endFrame();
  return batch;
}

describe("QuadBatch", () => {
  it("writes four corners per quad with position, texture coordinate, tint, adjustment and slot", () => {
    const batch = new RecordingBatch(4);
    batch.draw("a", { x: 1, y: 1, w: 1, h: 1 });
    batch.draw("b", { x: 10, y: 20, w: 30, h: 40, r: 0.1, g: 0.2, b: 0.3, a: 0.4, hue: 90, sat: 0.5, val: 0.6, u0: 0.25, v0: 0.5, u1: 0.75, v1: 1 });
    const quad = Array.from(batch.vertices.subarray(FLOATS_PER_QUAD, 2 * FLOATS_PER_QUAD), (n) => Math.round(n * 100) / 100);
    const rest = [0.1, 0.2, 0.3, 0.4, 90, 0.5, 0.6, 1];
    expect(quad).toEqual([
      ...[10, 20, 0.25, 0.5, ...rest],
      ...[40, 20, 0.75, 0.5, ...rest],
      ...[40, 60, 0.75, 1, ...rest],
      ...[10, 60, 0.25, 1, ...rest],
    ]);
    expect(Array.from(batch.vertices.subarray(0, 12))).toEqual([1, 1, 0, 0, 1, 1, 1, 1, 0, 1, 1, 0]);
  });

  it("breaks a batch when a seventeenth texture finds all sixteen units taken", () => {
    const textures = Array.from({ length: 17 }, (_, i) => `t${i}`);
    const batch = frameOf(16, textures.map((t) => [t]));
    expect(batch.submitted.map((s) => s.textures.length)).toEqual([16, 1]);
    expect(batch.submitted[1]).toMatchObject({ textures: ["t16"], slots: [0] });
    expect(batch.stats).toEqual({ drawCalls: 2, quads: 17, flushReason: { unitsFull: 1, blendChange: 0, batchFull: 0 } });
  });

  it("shares a unit between quads of one texture and counts a blend change only when quads were pending", () => {
    const batch = frameOf(16, [["a", "add"], ["a", "normal"], ["b", "normal"], ["a", "add"], ["a", "add"]]);
    expect(batch.submitted.map(({ blend, quads, slots }) => ({ blend, quads, slots }))).toEqual([
      { blend: "add", quads: 1, slots: [0] },
      { blend: "normal", quads: 2, slots: [0, 1] },
      { blend: "add", quads: 2, slots: [0, 0] },
    ]);
    // The frame began in normal, so switching to add before the first quad flushes nothing.
    expect(batch.stats.flushReason).toEqual({ unitsFull: 0, blendChange: 2, batchFull: 0 });
    expect(batch.blends).toEqual(["add", "normal", "add"]);
  });

  it("starts a new batch after 4096 quads with the texture of the next quad in slot 0", () => {
    const batch = new RecordingBatch(16);
    batch.beginFrame();
    for (let i = 0; i < MAX_QUADS; i++) batch.draw("a", unit);
    batch.draw("b", unit);
    batch.endFrame();
    expect(batch.submitted.map((s) => [s.textures, s.quads])).toEqual([
      [["a", "b"], MAX_QUADS],
      [["b"], 1],
    ]);
    expect(batch.submitted[1]!.slots).toEqual([0]);
    expect(batch.stats).toEqual({ drawCalls: 2, quads: MAX_QUADS + 1, flushReason: { unitsFull: 0, blendChange: 0, batchFull: 1 } });
  });

  it("draws and counts nothing for a flush with nothing pending, and skips a quad without texture", () => {
    const batch = new RecordingBatch(2);
    batch.beginFrame();
    batch.flush();
    batch.draw(undefined, unit);
    batch.endFrame();
    expect(batch.submitted).toEqual([]);
    expect(batch.stats.drawCalls).toBe(0);
    expect(batch.stats.quads).toBe(0);
  });

  it("indexes two triangles per quad over its four corners", () => {
    expect(Array.from(quadIndices(2))).toEqual([0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7]);
    // 4096 quads still fit 16-bit indices.
    expect(quadIndices(MAX_QUADS).at(-1)).toBe(MAX_QUADS * 4 - 1);
  });

  it.each([
    [0, 1],
    [8, 8],
    [32, 16],
  ])("uses %i context units as %i", (units, used) => {
    expect(new RecordingBatch(units).maxUnits).toBe(used);
  });
});
