import { uploadTexture } from "./glTexture";
import { wrapLines } from "./lineBreakRules";
import { symbolFontList, symbolRuns } from "./symbolFonts";
import { resolveTextStyle, textCacheKey, textDefaults, type ResolvedTextStyle, type TextStyle } from "./textStyle";

/** A text drawn into a texture; `w` and `h` are in style pixels, the texture has the device ratio's resolution. */
export interface RasterizedText {
  tex: WebGLTexture;
  w: number;
  h: number;
}

interface MeasuredRun {
  text: string;
  font: string;
  width: number;
}

interface MeasuredLine {
  runs: MeasuredRun[];
  width: number;
}

/** Above 2 the textures would only cost memory. */
function clampRatio(ratio: number): number {
  return Math.min(2, ratio > 0 ? ratio : 1);
}

/** Draws texts with a 2D canvas, uploads them into the batcher's context and keeps them by text and style. */
export class TextRasterizer {
  private ratioValue: number;
  /** Font list of every style that names none. */
  defaultFont = textDefaults.font;
  rasterizeCount = 0;
  lastRasterizeMs = 0;
  private readonly cache = new Map<string, RasterizedText>();
  private readonly canvas: HTMLCanvasElement;
  private readonly ctx: CanvasRenderingContext2D;

  /** `ratio` is the surface's pixels per page pixel, normally the device pixel ratio. */
  constructor(
    readonly gl: WebGL2RenderingContext,
    ratio = 2,
  ) {
    this.ratioValue = clampRatio(ratio);
    this.canvas = document.createElement("canvas");
    const ctx = this.canvas.getContext("2d");
    if (!ctx) throw new Error("Canvas2D コンテキストを取得できませんでした");
    this.ctx = ctx;
  }

  /** Surface pixels per style pixel of the textures made. */
  get ratio(): number {
    return this.ratioValue;
  }

  /** Texts from now on are rasterized at `ratio`; those made at another one are dropped. */
  setRatio(ratio: number): void {
    const next = clampRatio(ratio);
    if (next === this.ratioValue) return;
    this.ratioValue = next;
    this.clearCache();
  }

  get cacheSize(): number {
    return this.cache.size;
  }

  get(text: string, style: TextStyle = {}): RasterizedText {
    const resolved = resolveTextStyle(style, this.defaultFont);
    const key = textCacheKey(text, resolved);
    const cached = this.cache.get(key);
    if (cached) return cached;
    const started = performance.now();
    const rasterized = this.rasterize(text, resolved);
    this.lastRasterizeMs = performance.now() - started;
    this.rasterizeCount++;
    this.cache.set(key, rasterized);
    return rasterized;
  }

  clearCache(): void {
    for (const { tex } of this.cache.values()) this.gl.deleteTexture(tex);
    this.cache.clear();
  }

  private measureLines(text: string, s: ResolvedTextStyle): MeasuredLine[] {
    const { ctx } = this;
    const mainFont = `${s.size}px ${s.font}`;
    const symbolFont = `${s.size}px ${symbolFontList}, sans-serif`;
    ctx.font = mainFont;
    const lines = wrapLines(text, s.maxWidth, (part) => ctx.measureText(part).width);
    return lines.map((line) => {
      let width = 0;
      const runs = symbolRuns(line).map(({ text: runText, symbol }) => {
        const font = symbol ? symbolFont : mainFont;
        ctx.font = font;
        const runWidth = ctx.measureText(runText).width;
        width += runWidth;
        return { text: runText, font, width: runWidth };
      });
      return { runs, width };
    });
  }

  private rasterize(text: string, s: ResolvedTextStyle): RasterizedText {
    const lines = this.measureLines(text, s);
    const textWidth = Math.max(0, ...lines.map((line) => line.width));
    const pad = Math.ceil(s.strokeWidth + 2);
    const pitch = s.size * s.lineHeight;
    const w = Math.max(1, Math.ceil(textWidth) + 2 * pad);
    const h = Math.max(1, Math.ceil(pitch * lines.length) + 2 * pad);

    const { canvas, ctx, ratio } = this;
    // Setting the size also clears the canvas and resets every drawing state of the context.
    canvas.width = Math.ceil(w * ratio);
    canvas.height = Math.ceil(h * ratio);
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    ctx.textBaseline = "top";
    ctx.textAlign = "left";
    ctx.lineJoin = "round";
    ctx.miterLimit = 2;
    lines.forEach((line, i) => {
      const y = pad + i * pitch + (pitch - s.size) / 2;
      const free = textWidth - line.width;
      let x = s.align === "center" ? pad + free / 2 : s.align === "right" ? pad + free : pad;
      for (const run of line.runs) {
        ctx.font = run.font;
        if (s.strokeWidth > 0) {
          ctx.strokeStyle = s.strokeColor;
          ctx.lineWidth = s.strokeWidth * 2;
          ctx.strokeText(run.text, x, y);
        }
        ctx.fillStyle = s.color;
        ctx.fillText(run.text, x, y);
        x += run.width;
      }
    });
    return { tex: uploadTexture(this.gl, canvas, true), w, h };
  }
}
