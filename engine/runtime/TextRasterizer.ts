import { uploadTexture } from "./glTexture";
import { wrapLines } from "./lineBreakRules";
import { symbolFontList, symbolRuns } from "./symbolFonts";
import { resolveTextStyle, textCacheKey, textDefaults, type ResolvedTextStyle, type TextStyle } from "./textStyle";

/** A text drawn into a texture; `w` and `h` are in style pixels, the texture has the device ratio's resolution. */
export interface RasterizedText {
  tex: WebGLTexture;
  w: number;
  h: number;
  /** Lines after wrapping. */
  lines: number;
}

interface MeasuredRun {
  text: string;
  font: string;
  width: number;
  /** Ink above and below the alphabetic baseline. */
  ascent: number;
  descent: number;
}

interface MeasuredLine {
  runs: MeasuredRun[];
  width: number;
}

/**
 * Canvas side and area that every engine we run on can allocate. Past them a canvas fails quietly: in
 * Chromium it stays blank, and so do the texts drawn into it afterwards.
 */
const CANVAS_MAX_SIDE = 8192;
const CANVAS_MAX_AREA = 4096 * 4096;
const ELLIPSIS = "…";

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
  private canvas: HTMLCanvasElement;
  private ctx: CanvasRenderingContext2D;
  /** The longest texture side, and so the widest or tallest text, in style pixels at ratio 1. */
  readonly maxSide: number;

  /** `ratio` is the surface's pixels per page pixel, normally the device pixel ratio. */
  constructor(
    readonly gl: WebGL2RenderingContext,
    ratio = 2,
  ) {
    this.ratioValue = clampRatio(ratio);
    const gpuMax: unknown = gl.getParameter(gl.MAX_TEXTURE_SIZE);
    this.maxSide = Math.min(CANVAS_MAX_SIDE, typeof gpuMax === "number" && gpuMax > 0 ? gpuMax : CANVAS_MAX_SIDE);
    [this.canvas, this.ctx] = newCanvas();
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
    // A canvas that could not be drawn stays blank; caching it would keep the text blank for good.
    if (this.ctx.isContextLost?.()) {
      [this.canvas, this.ctx] = newCanvas();
      return rasterized;
    }
    this.cache.set(key, rasterized);
    return rasterized;
  }

  clearCache(): void {
    for (const { tex } of this.cache.values()) this.gl.deleteTexture(tex);
    this.cache.clear();
  }

  private measureLine(line: string, mainFont: string, symbolFont: string): MeasuredLine {
    const { ctx } = this;
    let width = 0;
    const runs = symbolRuns(line).map(({ text: runText, symbol }) => {
      const font = symbol ? symbolFont : mainFont;
      ctx.font = font;
      const metrics = ctx.measureText(runText);
      width += metrics.width;
      return { text: runText, font, width: metrics.width, ascent: metrics.actualBoundingBoxAscent, descent: metrics.actualBoundingBoxDescent };
    });
    return { runs, width };
  }

  /** The text's lines, each cut with an ellipsis where it would be wider than a texture can be. */
  private measureLines(text: string, s: ResolvedTextStyle, maxLineWidth: number): MeasuredLine[] {
    const { ctx } = this;
    const mainFont = `${s.size}px ${s.font}`;
    const symbolFont = `${s.size}px ${symbolFontList}, sans-serif`;
    ctx.font = mainFont;
    const lines = wrapLines(text, s.maxWidth, (part) => ctx.measureText(part).width);
    return lines.map((line) => {
      const measured = this.measureLine(line, mainFont, symbolFont);
      return measured.width <= maxLineWidth ? measured : this.cutToWidth(line, maxLineWidth, mainFont, symbolFont);
    });
  }

  private cutToWidth(line: string, maxWidth: number, mainFont: string, symbolFont: string): MeasuredLine {
    const characters = [...line];
    let low = 0;
    let high = characters.length;
    while (low < high) {
      const mid = Math.ceil((low + high) / 2);
      if (this.measureLine(characters.slice(0, mid).join("") + ELLIPSIS, mainFont, symbolFont).width <= maxWidth) low = mid;
      else high = mid - 1;
    }
    return this.measureLine(characters.slice(0, low).join("") + ELLIPSIS, mainFont, symbolFont);
  }

  private rasterize(text: string, s: ResolvedTextStyle): RasterizedText {
    const pad = Math.ceil(s.strokeWidth + 2);
    const pitch = s.size * s.lineHeight;
    const usable = this.maxSide - 2 * pad;
    const allLines = this.measureLines(text, s, usable);
    const lines = allLines.slice(0, Math.max(1, Math.floor(usable / pitch)));
    const textWidth = Math.max(0, ...lines.map((line) => line.width));
    const w = Math.max(1, Math.ceil(textWidth) + 2 * pad);
    const h = Math.max(1, Math.ceil(pitch * lines.length) + 2 * pad);
    // A text too big for the canvas at the device ratio keeps its size and loses resolution.
    const ratio = Math.min(this.ratio, this.maxSide / w, this.maxSide / h, Math.sqrt(CANVAS_MAX_AREA / (w * h)));

    // The ink of the whole text sits centred in each line: WebKit and Chromium agree on ink bounds,
    // whereas the "top" baseline and the font's own box differ between them by a third of an em.
    const runs = lines.flatMap((line) => line.runs);
    const ascent = Math.max(0, ...runs.map((run) => run.ascent));
    const descent = Math.max(0, ...runs.map((run) => run.descent));
    const baseline = pitch / 2 + (ascent - descent) / 2;

    const { canvas, ctx } = this;
    // Setting the size also clears the canvas and resets every drawing state of the context.
    canvas.width = Math.max(1, Math.ceil(w * ratio));
    canvas.height = Math.max(1, Math.ceil(h * ratio));
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    ctx.textBaseline = "alphabetic";
    ctx.textAlign = "left";
    ctx.lineJoin = "round";
    ctx.miterLimit = 2;
    lines.forEach((line, i) => {
      const y = pad + i * pitch + baseline;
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
    return { tex: uploadTexture(this.gl, canvas, true), w, h, lines: lines.length };
  }
}

function newCanvas(): [HTMLCanvasElement, CanvasRenderingContext2D] {
  const canvas = document.createElement("canvas");
  const ctx = canvas.getContext("2d");
  if (!ctx) throw new Error("Canvas2D コンテキストを取得できませんでした");
  return [canvas, ctx];
}
