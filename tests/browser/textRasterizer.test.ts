import { readFile } from "node:fs/promises";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { pagePerTest } from "./harness";
import type { RuntimePage } from "./runtimePage";

// Records what the rasterizer hands to the canvas and to the GPU, without changing what happens.
const recordCalls = `
  window.fills = [];
  window.uploads = [];
  const fillText = CanvasRenderingContext2D.prototype.fillText;
  CanvasRenderingContext2D.prototype.fillText = function (text, x, y) {
    window.fills.push({ text, font: this.font, x, y });
    return fillText.apply(this, arguments);
  };
  const texImage2D = WebGL2RenderingContext.prototype.texImage2D;
  WebGL2RenderingContext.prototype.texImage2D = function (...args) {
    const source = args[args.length - 1];
    if (source instanceof HTMLCanvasElement) window.uploads.push([source.width, source.height]);
    return texImage2D.apply(this, args);
  };
`;

interface Recorded {
  fills: { text: string; font: string; x: number; y: number }[];
  uploads: [number, number][];
}

const fixture = pagePerTest(join(import.meta.dirname, "runtimePage.ts"), recordCalls);

describe("TextRasterizer", () => {
  it("pads a stroked text by stroke width + 2 on every side, at twice the resolution", async () => {
    const result = await fixture.page.evaluate(() => {
      const rt = (window as unknown as RuntimePage).runtime;
      const gl = document.createElement("canvas").getContext("webgl2")!;
      const text = new rt.TextRasterizer(gl, 3);
      const style = { font: "sans-serif", size: 20, strokeWidth: 3, color: "#ff0000", maxWidth: 1000 };
      const drawn = text.get("Hm", style);
      const measure = document.createElement("canvas").getContext("2d")!;
      measure.font = "20px sans-serif";
      const [tw, th] = (window as unknown as Recorded).uploads[0]!;
      const pixels = rt.texturePixels(gl, drawn.tex, tw, th);
      // Ink within the outer 2 pixels (4 texels) would mean the stroke reaches past the padding.
      let inkInRing = 0;
      let ink = 0;
      for (let y = 0; y < th; y++) {
        for (let x = 0; x < tw; x++) {
          const alpha = pixels[(y * tw + x) * 4 + 3]!;
          if (alpha === 0) continue;
          ink++;
          if (x < 4 || y < 4 || x >= tw - 4 || y >= th - 4) inkInRing++;
        }
      }
      return { w: drawn.w, h: drawn.h, textWidth: measure.measureText("Hm").width, ratio: text.ratio, upload: [tw, th], ink, inkInRing };
    });
    expect(result.ratio).toBe(2);
    expect(result.w).toBe(Math.ceil(result.textWidth) + 10);
    expect(result.h).toBe(Math.ceil(20 * 1.55) + 10);
    expect(result.upload).toEqual([result.w * 2, result.h * 2]);
    expect(result.ink).toBeGreaterThan(0);
    expect(result.inkInRing).toBe(0);
  });

  it("wraps Japanese text keeping 。 at the line end, and aligns lines within the widest", async () => {
    const result = await fixture.page.evaluate(() => {
      const rt = (window as unknown as RuntimePage).runtime;
      const text = new rt.TextRasterizer(document.createElement("canvas").getContext("webgl2")!, 1);
      const measure = document.createElement("canvas").getContext("2d")!;
      measure.font = "20px sans-serif";
      const width = (s: string) => measure.measureText(s).width;
      const style = { font: "sans-serif", size: 20, maxWidth: width("あいうえ") + 0.5, align: "right" as const };
      const drawn = text.get("あいうえ。かき", style);
      return {
        drawn: { w: drawn.w, h: drawn.h },
        expected: { w: Math.ceil(width("あいうえ。")) + 4, h: Math.ceil(2 * 20 * 1.55) + 4 },
        fills: (window as unknown as Recorded).fills.map(({ text, x, y }) => ({ text, x, y })),
        right: 2 + width("あいうえ。") - width("かき"),
      };
    });
    expect(result.drawn).toEqual(result.expected);
    expect(result.fills.map((fill) => fill.text)).toEqual(["あいうえ。", "かき"]);
    expect(result.fills[0]!.x).toBe(2);
    expect(result.fills[1]!.x).toBeCloseTo(result.right);
    expect(result.fills[1]!.y - result.fills[0]!.y).toBeCloseTo(31);
  });

  it("draws hearts with the symbol fonts and everything else with the text's own font", async () => {
    const fonts = await fixture.page.evaluate(() => {
      const rt = (window as unknown as RuntimePage).runtime;
      const text = new rt.TextRasterizer(document.createElement("canvas").getContext("webgl2")!);
      text.get("好き♥です", { size: 18, font: "serif" });
      const normalized = (font: string) => {
        const scratch = document.createElement("canvas").getContext("2d")!;
        scratch.font = font;
        return scratch.font;
      };
      return {
        drawn: (window as unknown as Recorded).fills.map(({ text, font }) => [text, font]),
        main: normalized("18px serif"),
        symbol: normalized(`18px "Segoe UI Symbol", "Segoe UI Emoji", "Apple Color Emoji", "Noto Sans Symbols2", "Noto Color Emoji", sans-serif`),
      };
    });
    expect(fonts.drawn).toEqual([
      ["好き", fonts.main],
      ["♥", fonts.symbol],
      ["です", fonts.main],
    ]);
  });

  it("rasterizes a text once per style, whatever its line height, until the cache is cleared", async () => {
    const result = await fixture.page.evaluate(() => {
      const rt = (window as unknown as RuntimePage).runtime;
      const gl = document.createElement("canvas").getContext("webgl2")!;
      const text = new rt.TextRasterizer(gl);
      const first = text.get("abc", { lineHeight: 1 });
      const same = text.get("abc", { lineHeight: 2 }) === first;
      text.get("abc", { color: "#ffffff" });
      const counts = [text.rasterizeCount, text.cacheSize];
      text.clearCache();
      return { same, counts, after: [text.cacheSize, gl.isTexture(first.tex)] };
    });
    expect(result).toEqual({ same: true, counts: [2, 2], after: [0, false] });
  });

  it("centres the ink of every label in its texture", async () => {
    const probe = await readFile(join(import.meta.dirname, "../desktop/ink_rows_probe.js"), "utf8");
    const offsets = await fixture.page.evaluate(`(() => {
      const gl = document.createElement("canvas").getContext("webgl2");
      return (${probe})(new window.runtime.TextRasterizer(gl, 2), gl);
    })()`);
    const offCentre = Object.entries(offsets as Record<string, number | null>).filter(([, offset]) => offset === null || offset > 1);
    expect(offCentre).toEqual([]);
  });

  it("cuts a line too wide for any texture with an ellipsis, and still draws the texts after it", async () => {
    const result = await fixture.page.evaluate(() => {
      const rt = (window as unknown as RuntimePage).runtime;
      const gl = document.createElement("canvas").getContext("webgl2")!;
      const text = new rt.TextRasterizer(gl, 2);
      const long = text.get("長".repeat(1000), { size: 40, maxWidth: 10_000_000 });
      const after = text.get("焼く", { size: 26 });
      const [, [tw, th]] = (window as unknown as Recorded).uploads;
      const pixels = rt.texturePixels(gl, after.tex, tw!, th!);
      const fills = (window as unknown as Recorded).fills;
      return {
        long: [long.w, long.h],
        maxSide: text.maxSide,
        uploads: (window as unknown as Recorded).uploads,
        cutText: fills[0]!.text.slice(-2),
        afterInk: pixels.some((value, i) => i % 4 === 3 && value > 0),
        glError: gl.getError(),
      };
    });
    expect(result.long[0]).toBeLessThanOrEqual(result.maxSide);
    for (const [w, h] of result.uploads) expect(Math.max(w, h)).toBeLessThanOrEqual(result.maxSide);
    expect(result.cutText).toBe("長…");
    expect(result.afterInk).toBe(true);
    expect(result.glError).toBe(0);
  });

  it("fails construction with its message when no 2D canvas is available", async () => {
    const message = await fixture.page.evaluate(() => {
      const rt = (window as unknown as RuntimePage).runtime;
      const gl = document.createElement("canvas").getContext("webgl2")!;
      HTMLCanvasElement.prototype.getContext = () => null;
      try {
        new rt.TextRasterizer(gl);
        return "";
      } catch (error) {
        return (error as Error).message;
      }
    });
    expect(message).toBe("Canvas2D コンテキストを取得できませんでした");
  });
});
