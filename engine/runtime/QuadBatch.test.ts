import { describe, expect, it } from "vitest";
import type { BlendMode } from "../content/types";
import { FLOATS_PER_QUAD, MAX_QUADS, QuadBatch, quadIndices, type Batch, type QuadParams } from "./QuadBatch";

interface Submitted {
  blend: BlendMode;
  textures: string[];
  quads: number;
  /** Texture slot of every quad of the batch. */
  slots: number[];
  changed: boolean;
}

// Records what a graphics adaptor would be asked to draw.
class RecordingBatch extends QuadBatch<string> {
  readonly submitted: Submitted[] = [];
  /** The batches of every frame presented. */
  readonly frames: Submitted[][] = [];
  lastVertices: Float32Array = new Float32Array(0);

  protected override present(batches: readonly Batch<string>[], count: number): void {
    const frame = batches.slice(0, count).map(({ vertices, quadCount, textures, blend, changed }) => ({
      blend,
      textures: [...textures],
      quads: quadCount,
      slots: Array.from({ length: quadCount }, (_, q) => vertices[q * FLOATS_PER_QUAD + 11]!),
      changed,
    }));
    this.lastVertices = batches[0]?.vertices ?? this.lastVertices;
    this.frames.push(frame);
    this.submitted.push(...frame);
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
    batch.beginFrame();
    batch.draw("a", { x: 1, y: 1, w: 1, h: 1 });
    batch.draw("b", { x: 10, y: 20, w: 30, h: 40, r: 0.1, g: 0.2, b: 0.3, a: 0.4, hue: 90, sat: 0.5, val: 0.6, u0: 0.25, v0: 0.5, u1: 0.75, v1: 1 });
    batch.endFrame();
    const vertices = batch.lastVertices;
    const quad = Array.from(vertices.subarray(FLOATS_PER_QUAD, 2 * FLOATS_PER_QUAD), (n) => Math.round(n * 100) / 100);
    const rest = [0.1, 0.2, 0.3, 0.4, 90, 0.5, 0.6, 1];
    expect(quad).toEqual([
      ...[10, 20, 0.25, 0.5, ...rest],
      ...[40, 20, 0.75, 0.5, ...rest],
      ...[40, 60, 0.75, 1, ...rest],
      ...[10, 60, 0.25, 1, ...rest],
    ]);
    expect(Array.from(vertices.subarray(0, 12))).toEqual([1, 1, 0, 0, 1, 1, 1, 1, 0, 1, 1, 0]);
  });

  it("breaks a batch when a seventeenth texture finds all sixteen units taken", () => {
    const textures = Array.from({ length: 17 }, (_, i) => `t${i}`);
    const batch = frameOf(16, textures.map((t) => [t]));
    expect(batch.submitted.map((s) => s.textures.length)).toEqual([16, 1]);
    expect(batch.submitted[1]).toMatchObject({ textures: ["t16"], slots: [0] });
    expect(batch.stats).toEqual({ drawCalls: 2, quads: 17, flushReason: { unitsFull: 1, blendChange: 0, batchFull: 0, samplingCost: 0 } });
  });

  it("shares a unit between quads of one texture and counts a blend change only when quads were pending", () => {
    const batch = frameOf(16, [["a", "add"], ["a", "normal"], ["b", "normal"], ["a", "add"], ["a", "add"]]);
    expect(batch.submitted.map(({ blend, quads, slots }) => ({ blend, quads, slots }))).toEqual([
      { blend: "add", quads: 1, slots: [0] },
      { blend: "normal", quads: 2, slots: [0, 1] },
      { blend: "add", quads: 2, slots: [0, 0] },
    ]);
    // The frame began in normal, so switching to add before the first quad flushes nothing.
    expect(batch.stats.flushReason).toEqual({ unitsFull: 0, blendChange: 2, batchFull: 0, samplingCost: 0 });
  });

  it.each<[string, [texture: string, size: number][], string[][]]>([
    ["a large picture keeps a one-unit batch", [["a", 10], ["b", 1]], [["a"], ["b"]]],
    ["small pictures share a wide batch", [["a", 1], ["b", 1], ["c", 1], ["d", 1], ["e", 1]], [["a", "b", "c", "d", "e"]]],
    ["a batch widens until its area times its units reaches the budget", [["a", 6], ["b", 1], ["c", 1], ["d", 1], ["a", 1], ["e", 1]], [["a", "b", "c", "d"], ["e"]]],
  ])("with a sampling budget of 100, %s", (_, quads, batches) => {
    const batch = new RecordingBatch(16);
    batch.samplingBudget = 100;
    batch.beginFrame();
    for (const [texture, size] of quads) batch.draw(texture, { x: 0, y: 0, w: size, h: size });
    batch.endFrame();
    expect(batch.submitted.map((s) => s.textures)).toEqual(batches);
    expect(batch.stats.flushReason.samplingCost).toBe(batches.length - 1);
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
    expect(batch.stats).toEqual({ drawCalls: 2, quads: MAX_QUADS + 1, flushReason: { unitsFull: 0, blendChange: 0, batchFull: 1, samplingCost: 0 } });
  });

  it("holds only as many quads as a frame needs, keeping the quads written before it grew", () => {
    const batch = new RecordingBatch(4);
    const frame = (quads: number) => {
      batch.beginFrame();
      for (let i = 0; i < quads; i++) batch.draw("a", { ...unit, x: i });
      batch.endFrame();
    };
    frame(3);
    expect(batch.lastVertices.length).toBeLessThan(MAX_QUADS * FLOATS_PER_QUAD / 100);
    frame(300);
    expect(batch.submitted.at(-1)!.quads).toBe(300);
    expect(batch.lastVertices.length).toBeLessThan(MAX_QUADS * FLOATS_PER_QUAD / 4);
    expect(Array.from({ length: 300 }, (_, q) => batch.lastVertices[q * FLOATS_PER_QUAD])).toEqual(Array.from({ length: 300 }, (_, q) => q));
    frame(300);
    expect(batch.presented).toBe(false);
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
    [32, 32],
    [64, 32],
  ])("uses %i context units as %i", (units, used) => {
    expect(new RecordingBatch(units).maxUnits).toBe(used);
  });

  describe("from frame to frame", () => {
    // Two batches: a normal one of two quads, then an added one; values that float32 cannot hold exactly.
    type Quad = [texture: string, params: QuadParams];
    const base: Quad[] = [
      ["a", { x: 0.1, y: 0.2, w: 10.3, h: 4, a: 0.7 }],
      ["b", { x: 5, y: 5, w: 1, h: 1 }],
      ["a", { x: 9, y: 9, w: 2, h: 2, blend: "add" }],
    ];
    const drawFrame = (batch: RecordingBatch, quads: Quad[], clear = 0.5) => {
      batch.beginFrame(clear, clear, clear);
      for (const [texture, params] of quads) batch.draw(texture, params);
      batch.endFrame();
    };
    const change = (index: number, quad: Quad): Quad[] => base.map((old, i) => (i === index ? quad : old));

    it.each<[string, (batch: RecordingBatch) => void, boolean[] | null]>([
      ["the same quads again", (batch) => drawFrame(batch, base), null],
      ["one quad of the second batch moved", (batch) => drawFrame(batch, change(2, ["a", { x: 10, y: 9, w: 2, h: 2, blend: "add" }])), [false, true]],
      ["one tint changed in the first batch", (batch) => drawFrame(batch, change(1, ["b", { x: 5, y: 5, w: 1, h: 1, r: 0.5 }])), [true, false]],
      ["another texture in the same place", (batch) => drawFrame(batch, change(1, ["c", { x: 5, y: 5, w: 1, h: 1 }])), [true, false]],
      ["a quad fewer", (batch) => drawFrame(batch, base.slice(1)), [true, false]],
      ["the last batch left out", (batch) => drawFrame(batch, base.slice(0, 2)), [false]],
      ["another blend for the second batch", (batch) => drawFrame(batch, change(2, ["a", { x: 9, y: 9, w: 2, h: 2, blend: "multiply" }])), [false, true]],
      ["another clear colour", (batch) => drawFrame(batch, base, 0.25), [false, false]],
      ["a redraw asked for", (batch) => (batch.invalidate(), drawFrame(batch, base)), [false, false]],
    ])("after %s, draws %j batches as changed (null: keeps the last frame)", (_, next, changed) => {
      const batch = new RecordingBatch(4);
      drawFrame(batch, base);
      expect(batch.presented).toBe(true);
      expect(batch.frames[0]!.map((b) => b.changed)).toEqual([true, true]);
      next(batch);
      expect(batch.presented).toBe(changed !== null);
      expect(batch.frames.length).toBe(changed === null ? 1 : 2);
      if (changed) expect(batch.frames[1]!.map((b) => b.changed)).toEqual(changed);
      // Counting describes the frame whether or not it was drawn again.
      expect(batch.stats.drawCalls).toBe(changed?.length ?? 2);
    });

    it("draws every batch again after a frame that never ended", () => {
      const batch = new RecordingBatch(4);
      drawFrame(batch, base);
      batch.beginFrame(0.5, 0.5, 0.5);
      batch.draw("z", { x: 0, y: 0, w: 1, h: 1 });
      drawFrame(batch, base);
      expect(batch.frames.map((frame) => frame.map((b) => b.changed))).toEqual([[true, true], [true, true]]);
    });

    it("compares a frame with the last one drawn, not with one that was never drawn", () => {
      const batch = new RecordingBatch(4);
      const moved = change(0, ["a", { x: 1, y: 0.2, w: 10.3, h: 4, a: 0.7 }]);
      drawFrame(batch, base);
      drawFrame(batch, moved);
      drawFrame(batch, moved);
      drawFrame(batch, base);
      expect(batch.frames.map((frame) => frame.map((b) => b.changed))).toEqual([[true, true], [true, false], [true, false]]);
    });
  });
});
