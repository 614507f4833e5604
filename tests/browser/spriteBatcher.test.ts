import { join } from "node:path";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { bundleForPage, launchChromium, openTestPage, startServer, type TestServer } from "./harness";
import type { RuntimePage } from "./runtimePage";

let browser: Browser;
let server: TestServer;
let page: Page;

beforeAll(async () => {
  const script = await bundleForPage(join(import.meta.dirname, "runtimePage.ts"));
  server = await startServer({ root: import.meta.dirname, script });
  browser = await launchChromium();
  ({ page } = await openTestPage(browser, server));
});

afterAll(async () => {
  await browser?.close();
  await server?.close();
});

/** Each channel within one step of 8-bit rounding. */
function expectPixel(actual: number[], expected: number[]): void {
  expect(actual.map((value, i) => Math.abs(value - expected[i]!) <= 1)).toEqual([true, true, true, true]);
}

describe("SpriteBatcher", () => {
  it("draws one texture more than the context's units in two draw calls, each quad from its own unit", async () => {
    const result = await page.evaluate(() => {
      const rt = (window as unknown as RuntimePage).runtime;
      const count = rt.batcherOn(1, 1).maxUnits + 1;
      const batcher = rt.batcherOn(count, 1);
      // The quads cover the whole surface; this is about the units alone.
      batcher.samplingBudget = Infinity;
      const textures = Array.from({ length: count }, (_, i) => rt.solidTexture(batcher.gl, [(i * 7) / 255, 1 - (i * 7) / 255, 0, 1]));
      batcher.beginFrame(0, 0, 0);
      textures.forEach((texture, i) => batcher.draw(texture, { x: i, y: 0, w: 1, h: 1 }));
      batcher.endFrame();
      return {
        count,
        stats: batcher.stats,
        reds: textures.map((_, i) => rt.pixelAt(batcher.gl, i, 0)[0]),
      };
    });
    // SwiftShader offers 32 units.
    expect(result.count).toBe(33);
    expect(result.stats).toEqual({ drawCalls: 2, quads: 33, flushReason: { unitsFull: 1, blendChange: 0, batchFull: 0, samplingCost: 0 } });
    expect(result.reds).toEqual(Array.from({ length: 33 }, (_, i) => i * 7));
  });

  it("blends premultiplied quads normally, additively and multiplying, one draw call per run", async () => {
    const result = await page.evaluate(() => {
      const rt = (window as unknown as RuntimePage).runtime;
      const batcher = rt.batcherOn(4, 1);
      const red = rt.solidTexture(batcher.gl, [1, 0, 0, 1]);
      const grey = rt.solidTexture(batcher.gl, [0.5, 0.5, 0.5, 1]);
      batcher.beginFrame(0.2, 0.2, 0.2);
      batcher.draw(red, { x: 0, y: 0, w: 1, h: 1 });
      batcher.draw(grey, { x: 1, y: 0, w: 1, h: 1, blend: "add" });
      batcher.draw(grey, { x: 2, y: 0, w: 1, h: 1, blend: "multiply" });
      batcher.draw(red, { x: 3, y: 0, w: 1, h: 1, blend: "add" });
      batcher.endFrame();
      return { stats: batcher.stats, pixels: [0, 1, 2, 3].map((x) => rt.pixelAt(batcher.gl, x, 0)) };
    });
    expect(result.stats.drawCalls).toBe(4);
    expect(result.stats.flushReason.blendChange).toBe(3);
    const [normal, added, multiplied, addedRed] = result.pixels;
    expectPixel(normal!, [255, 0, 0, 255]);
    expectPixel(added!, [179, 179, 179, 255]);
    expectPixel(multiplied!, [26, 26, 26, 255]);
    expectPixel(addedRed!, [255, 51, 51, 255]);
  });

  it("keeps a frame the same as the last, and redraws a changed batch beside a kept one after a clear", async () => {
    const result = await page.evaluate(() => {
      const rt = (window as unknown as RuntimePage).runtime;
      const batcher = rt.batcherOn(3, 1);
      const [red, green, blue] = [[1, 0, 0, 1], [0, 1, 0, 1], [0, 0, 1, 1]].map((c) => rt.solidTexture(batcher.gl, c as [number, number, number, number]));
      const frame = (second: WebGLTexture, x: number) => {
        batcher.beginFrame(0, 0, 0);
        batcher.draw(red!, { x: 0, y: 0, w: 1, h: 1 });
        batcher.draw(second, { x, y: 0, w: 1, h: 1, blend: "add" });
        batcher.endFrame();
        return { presented: batcher.presented, pixels: [0, 1, 2].map((px) => rt.pixelAt(batcher.gl, px, 0)) };
      };
      return [frame(green!, 1), frame(green!, 1), frame(blue!, 2)];
    });
    expect(result.map((frame) => frame.presented)).toEqual([true, false, true]);
    expect(result[0]!.pixels).toEqual([[255, 0, 0, 255], [0, 255, 0, 255], [0, 0, 0, 255]]);
    expect(result[2]!.pixels).toEqual([[255, 0, 0, 255], [0, 0, 0, 255], [0, 0, 255, 255]]);
  });

  it("draws 4097 quads of one texture in two draw calls, the last one included", async () => {
    const result = await page.evaluate(() => {
      const rt = (window as unknown as RuntimePage).runtime;
      const batcher = rt.batcherOn(4097, 1);
      const white = rt.solidTexture(batcher.gl, [1, 1, 1, 1]);
      batcher.beginFrame(0, 0, 0);
      for (let i = 0; i < 4097; i++) batcher.draw(white, { x: i, y: 0, w: 1, h: 1 });
      batcher.endFrame();
      return { stats: batcher.stats, first: rt.pixelAt(batcher.gl, 0, 0), last: rt.pixelAt(batcher.gl, 4096, 0) };
    });
    expect(result.stats).toEqual({ drawCalls: 2, quads: 4097, flushReason: { unitsFull: 0, blendChange: 0, batchFull: 1, samplingCost: 0 } });
    expect(result.first).toEqual([255, 255, 255, 255]);
    expect(result.last).toEqual([255, 255, 255, 255]);
  });

  it("discards a texel of alpha 0.002 and keeps one of alpha 0.004", async () => {
    const pixels = await page.evaluate(() => {
      const rt = (window as unknown as RuntimePage).runtime;
      const batcher = rt.batcherOn(2, 1);
      batcher.beginFrame(1, 1, 1);
      batcher.draw(rt.solidTexture(batcher.gl, [0, 0, 0, 0.002]), { x: 0, y: 0, w: 1, h: 1 });
      batcher.draw(rt.solidTexture(batcher.gl, [0, 0, 0, 0.004]), { x: 1, y: 0, w: 1, h: 1 });
      batcher.endFrame();
      return [rt.pixelAt(batcher.gl, 0, 0), rt.pixelAt(batcher.gl, 1, 0)];
    });
    expect(pixels).toEqual([
      [255, 255, 255, 255],
      [254, 254, 254, 255],
    ]);
  });

  it("lays half red over half the destination for a tint alpha of 0.5, with y growing downwards", async () => {
    const pixels = await page.evaluate(() => {
      const rt = (window as unknown as RuntimePage).runtime;
      const batcher = rt.batcherOn(1, 2);
      batcher.beginFrame(0, 0, 1);
      batcher.draw(rt.solidTexture(batcher.gl, [1, 0, 0, 1]), { x: 0, y: 0, w: 1, h: 1, a: 0.5 });
      batcher.endFrame();
      return [rt.pixelAt(batcher.gl, 0, 0), rt.pixelAt(batcher.gl, 0, 1)];
    });
    expectPixel(pixels[0]!, [128, 0, 128, 255]);
    expect(pixels[1]).toEqual([0, 0, 255, 255]);
  });

  it.each([
    ["hue 180 turns opaque red to cyan", [1, 0, 0, 1], { hue: 180 }, [0, 153, 153, 255]],
    ["saturation 0 greys the straight colour of a half-transparent red", [0.5, 0, 0, 0.5], { sat: 0 }, [38, 38, 38, 255]],
    ["value 0.5 halves the straight colour before the alpha applies", [0.5, 0, 0, 0.5], { val: 0.5 }, [64, 0, 0, 255]],
  ])("%s", async (_, texel, adjustment, expected) => {
    const pixel = await page.evaluate(
      ([texel, adjustment]) => {
        const rt = (window as unknown as RuntimePage).runtime;
        const batcher = rt.batcherOn(1, 1);
        batcher.beginFrame(0, 0, 0);
        batcher.draw(rt.solidTexture(batcher.gl, texel as [number, number, number, number]), { x: 0, y: 0, w: 1, h: 1, ...adjustment });
        batcher.endFrame();
        return rt.pixelAt(batcher.gl, 0, 0);
      },
      [texel, adjustment] as const,
    );
    expectPixel(pixel, expected);
  });

  it("fails construction with its messages: no context, a shader that does not compile, a program that does not link", async () => {
    const messages = await page.evaluate(() => {
      const rt = (window as unknown as RuntimePage).runtime;
      const failure = (attempt: () => unknown) => {
        try {
          attempt();
          return "";
        } catch (error) {
          return (error as Error).message;
        }
      };
      const taken = document.createElement("canvas");
      taken.getContext("2d");
      const gl = document.createElement("canvas").getContext("webgl2")!;
      // The vertex stage hands on v_uv as a vec2; a fragment stage reading a vec3 compiles but cannot link.
      const mismatched = "#version 300 es\nprecision highp float;\nin vec3 v_uv;\nout vec4 o;\nvoid main() { o = vec4(v_uv, 1.0); }";
      return [
        failure(() => new rt.SpriteBatcher(taken)),
        failure(() => rt.linkProgram(gl, rt.spriteVertexSource, "#version 300 es\nthis is not glsl")),
        failure(() => rt.linkProgram(gl, rt.spriteVertexSource, mismatched)),
      ];
    });
    expect(messages[0]).toBe("WebGL2 を初期化できませんでした。この環境では動作しません。\n");
    expect(messages[1]).toMatch(/^シェーダのコンパイルに失敗しました:\n.*\S/s);
    expect(messages[2]).toMatch(/^シェーダのリンクに失敗しました:\n.*\S/s);
  });
});
