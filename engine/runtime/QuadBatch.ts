import type { BlendMode } from "../content/types";
import { warnOnce } from "./warnOnce";

export const MAX_QUADS = 4096;
/** Quads a batch place holds at first; it doubles as a frame needs more, up to `MAX_QUADS`. */
const FIRST_CAPACITY = 16;
export const VERTICES_PER_QUAD = 4;
export const FLOATS_PER_VERTEX = 12;
export const FLOATS_PER_QUAD = VERTICES_PER_QUAD * FLOATS_PER_VERTEX;
/** Texture units a batch may use, whatever the context offers: the fragment program has one sampler per unit. */
export const MAX_UNITS = 32;

/** One quad: a rectangle in surface pixels, its tint, its colour adjustment, the part of the texture shown. */
export interface QuadParams {
  x: number;
  y: number;
  w: number;
  h: number;
  r?: number;
  g?: number;
  b?: number;
  a?: number;
  /** Hue rotation in degrees. */
  hue?: number;
  sat?: number;
  val?: number;
  u0?: number;
  v0?: number;
  u1?: number;
  v1?: number;
  blend?: BlendMode;
}

export interface FlushReasons {
  unitsFull: number;
  blendChange: number;
  batchFull: number;
  /** The next texture would have doubled the sampling cost of a batch that already covers much of the surface. */
  samplingCost: number;
}

export interface BatchStats {
  drawCalls: number;
  quads: number;
  flushReason: FlushReasons;
}

/** The smallest program size, in units, that serves `textures` textures: powers of two up to `maxUnits`. */
export function programUnits(textures: number, maxUnits: number): number {
  let units = 1;
  while (units < textures) units *= 2;
  return Math.min(units, maxUnits);
}

/** The static index list: quad q is the triangles (4q, 4q+1, 4q+2) and (4q, 4q+2, 4q+3). */
export function quadIndices(quads: number): Uint16Array {
  const indices = new Uint16Array(quads * 6);
  for (let q = 0; q < quads; q++) {
    const corner = q * VERTICES_PER_QUAD;
    indices.set([corner, corner + 1, corner + 2, corner, corner + 2, corner + 3], q * 6);
  }
  return indices;
}

function blendOf(value: BlendMode | undefined): BlendMode {
  switch (value) {
    case undefined:
    case "normal":
      return "normal";
    case "add":
    case "multiply":
      return value;
    default:
      // Documents can name any blend; an unknown one draws like a plain picture.
      warnOnce(`不明な合成モードは normal として描きます: ${String(value)}`);
      return "normal";
  }
}

const fitsFloat32 = (value: number | undefined) => value === undefined || Number.isFinite(Math.fround(value));

/**
 * Whether every number of a quad survives the trip into 32-bit vertex data: a document value such as
 * 1e308 is finite here but infinite there, and one such corner makes the GPU draw garbage.
 */
function fitsVertexData(p: QuadParams): boolean {
  return (
    fitsFloat32(p.x) &&
    fitsFloat32(p.y) &&
    fitsFloat32(p.x + p.w) &&
    fitsFloat32(p.y + p.h) &&
    fitsFloat32(p.r) &&
    fitsFloat32(p.g) &&
    fitsFloat32(p.b) &&
    fitsFloat32(p.a) &&
    fitsFloat32(p.hue) &&
    fitsFloat32(p.sat) &&
    fitsFloat32(p.val) &&
    fitsFloat32(p.u0) &&
    fitsFloat32(p.v0) &&
    fitsFloat32(p.u1) &&
    fitsFloat32(p.v1)
  );
}

/** One batch of a frame: what one draw call draws. Kept from frame to frame, so that an unchanged batch is seen as such. */
export interface Batch<Texture> {
  /** The batch's quads, `quadCount` of them from the start; grows with the most quads the place has held. */
  vertices: Float32Array;
  quadCount: number;
  /** Textures in slot order: a quad's slot is its texture's position here. */
  readonly textures: Texture[];
  blend: BlendMode;
  /** Differs from the batch at the same place in the previous frame. */
  changed: boolean;
}

/**
 * Packs quads into batches and decides where batches break: on a blend change, when every texture unit
 * is taken, when a new texture would make a batch that covers much of the surface costly to sample
 * (`samplingBudget`), or at `MAX_QUADS`. Knows nothing of the graphics API: at the end of a frame a subclass gets
 * the frame's batches in `present`, unless the frame is the same as the one before (same clear colour,
 * batches, quads and textures) and nothing asked for it to be drawn again; then the surface keeps the
 * last frame and nothing is drawn.
 *
 * Vertex layout, 12 floats: position (2), texture coordinate (2), tint (4), hue/saturation/value (3), unit (1).
 */
export abstract class QuadBatch<Texture> {
  readonly maxUnits: number;
  /** Textures of the pending batch in slot order. */
  readonly boundTextures: Texture[] = [];
  readonly stats: BatchStats = { drawCalls: 0, quads: 0, flushReason: { unitsFull: 0, blendChange: 0, batchFull: 0, samplingCost: 0 } };
  /**
   * Pixels × units a batch may cover before a new texture that would widen its program starts a new
   * batch instead. A program picks each pixel's texture by comparing with every unit, and software
   * rasterizers pay for every comparison on every pixel: a full-screen picture must not be drawn with a
   * program of sixteen units because small pictures share its batch. Small quads never reach it.
   */
  samplingBudget = Infinity;
  /** Surface pixels the pending batch's quads cover. */
  private pendingArea = 0;
  quadCount = 0;
  currentBlend: BlendMode = "normal";
  /** Whether the last `endFrame` drew; false when it kept the frame before. */
  presented = false;
  private readonly batches: Batch<Texture>[] = [];
  /** Batches closed in this frame; the pending one is `batches[closed]`. */
  private closed = 0;
  private batchesBefore = 0;
  private pendingChanged = false;
  private readonly clear: [number, number, number] = [-1, -1, -1];
  private frameChanged = true;
  private redraw = true;
  /** Between `beginFrame` and `endFrame`; a frame never ended (it failed half-way) leaves its batches unknown. */
  private frameOpen = false;

  constructor(contextUnits: number) {
    this.maxUnits = Math.max(1, Math.min(MAX_UNITS, Math.floor(contextUnits) || 1));
  }

  /** Draws the frame's first `count` batches, in order, on a surface cleared to `clear`. */
  protected abstract present(batches: readonly Batch<Texture>[], count: number, clear: readonly [number, number, number]): void;

  /** The next frame is drawn even when it is the same as the last (the surface was resized or lost its picture). */
  invalidate(): void {
    this.redraw = true;
  }

  /** Starts a frame cleared to the colour given: nothing pending, counters at zero. The blend mode carries over. */
  beginFrame(r = 0.09, g = 0.11, b = 0.12): void {
    if (this.frameOpen) {
      // Half-written batches match neither what was drawn nor what comes: compare nothing with them.
      for (const batch of this.batches) batch.quadCount = -1;
      this.redraw = true;
    }
    this.frameOpen = true;
    this.quadCount = 0;
    this.boundTextures.length = 0;
    this.batchesBefore = this.closed;
    this.closed = 0;
    this.pendingChanged = false;
    const { clear } = this;
    this.frameChanged = clear[0] !== r || clear[1] !== g || clear[2] !== b;
    clear[0] = r;
    clear[1] = g;
    clear[2] = b;
    const { stats } = this;
    stats.drawCalls = 0;
    stats.quads = 0;
    stats.flushReason.unitsFull = 0;
    stats.flushReason.blendChange = 0;
    stats.flushReason.batchFull = 0;
    stats.flushReason.samplingCost = 0;
  }

  draw(texture: Texture | null | undefined, p: QuadParams): void {
    if (texture === null || texture === undefined) {
      warnOnce("テクスチャのない四角形は描きません");
      return;
    }
    if (!fitsVertexData(p)) {
      warnOnce("位置・大きさ・色に数でない値か大きすぎる値のある四角形は描きません");
      return;
    }
    const blend = blendOf(p.blend);
    if (blend !== this.currentBlend) {
      if (this.quadCount > 0) {
        this.stats.flushReason.blendChange++;
        this.flush();
      }
      this.currentBlend = blend;
    }
    let slot = this.boundTextures.indexOf(texture);
    if (slot < 0) {
      const bound = this.boundTextures.length;
      if (bound >= this.maxUnits) {
        this.stats.flushReason.unitsFull++;
        this.flush();
      } else if (bound > 0 && programUnits(bound + 1, this.maxUnits) > programUnits(bound, this.maxUnits) && this.pendingArea * programUnits(bound, this.maxUnits) >= this.samplingBudget) {
        this.stats.flushReason.samplingCost++;
        this.flush();
      }
      slot = this.boundTextures.push(texture) - 1;
    }
    if (this.quadCount >= MAX_QUADS) {
      this.stats.flushReason.batchFull++;
      this.flush();
      slot = this.boundTextures.push(texture) - 1;
    }
    const batch = this.pending();
    if ((this.quadCount + 1) * FLOATS_PER_QUAD > batch.vertices.length) {
      const grown = new Float32Array(Math.min(MAX_QUADS, (batch.vertices.length / FLOATS_PER_QUAD) * 2) * FLOATS_PER_QUAD);
      grown.set(batch.vertices);
      batch.vertices = grown;
    }
    if (this.writeQuad(batch.vertices, p, slot)) this.pendingChanged = true;
    this.pendingArea += Math.abs(p.w * p.h);
    this.quadCount++;
    this.stats.quads++;
  }

  /** Closes the pending batch; it is drawn with the rest of the frame at `endFrame`. */
  flush(): void {
    if (this.quadCount > 0) {
      const batch = this.pending();
      const { textures } = batch;
      const bound = this.boundTextures;
      let changed = this.pendingChanged || batch.quadCount !== this.quadCount || batch.blend !== this.currentBlend || textures.length !== bound.length;
      for (let i = 0; i < bound.length; i++) {
        if (textures[i] !== bound[i]) {
          textures[i] = bound[i]!;
          changed = true;
        }
      }
      textures.length = bound.length;
      batch.quadCount = this.quadCount;
      batch.blend = this.currentBlend;
      batch.changed = changed;
      if (changed) this.frameChanged = true;
      this.closed++;
      this.stats.drawCalls++;
      this.quadCount = 0;
      this.pendingChanged = false;
    }
    this.pendingArea = 0;
    this.boundTextures.length = 0;
  }

  endFrame(): void {
    this.flush();
    this.frameOpen = false;
    this.presented = this.redraw || this.frameChanged || this.closed !== this.batchesBefore;
    if (!this.presented) return;
    this.redraw = false;
    this.present(this.batches, this.closed, this.clear);
  }

  private pending(): Batch<Texture> {
    let batch = this.batches[this.closed];
    if (batch === undefined) {
      batch = { vertices: new Float32Array(FIRST_CAPACITY * FLOATS_PER_QUAD), quadCount: 0, textures: [], blend: "normal", changed: true };
      this.batches.push(batch);
    }
    return batch;
  }

  /**
   * Writes the quad where the pending batch's next quad goes and tells whether it differs from what was
   * there. Corners in the order top-left, top-right, bottom-right, bottom-left; the index buffer relies on it.
   */
  private writeQuad(v: Float32Array, p: QuadParams, slot: number): boolean {
    let i = this.quadCount * FLOATS_PER_QUAD;
    const x0 = Math.fround(p.x);
    const y0 = Math.fround(p.y);
    const x1 = Math.fround(p.x + p.w);
    const y1 = Math.fround(p.y + p.h);
    const u0 = Math.fround(p.u0 ?? 0);
    const v0 = Math.fround(p.v0 ?? 0);
    const u1 = Math.fround(p.u1 ?? 1);
    const v1 = Math.fround(p.v1 ?? 1);
    const r = Math.fround(p.r ?? 1);
    const g = Math.fround(p.g ?? 1);
    const b = Math.fround(p.b ?? 1);
    const a = Math.fround(p.a ?? 1);
    const hue = Math.fround(p.hue ?? 0);
    const sat = Math.fround(p.sat ?? 1);
    const val = Math.fround(p.val ?? 1);
    // The tint, adjustment and slot are the same at all four corners: one comparison of the first
    // corner's stands for all, and the corners only differ in position and texture coordinate.
    const same =
      v[i] === x0 && v[i + 1] === y0 && v[i + 2] === u0 && v[i + 3] === v0 &&
      v[i + 4] === r && v[i + 5] === g && v[i + 6] === b && v[i + 7] === a &&
      v[i + 8] === hue && v[i + 9] === sat && v[i + 10] === val && v[i + 11] === slot &&
      v[i + 12] === x1 && v[i + 25] === y1 && v[i + 26] === u1 && v[i + 27] === v1;
    if (same) return false;
    for (let corner = 0; corner < VERTICES_PER_QUAD; corner++) {
      const right = corner === 1 || corner === 2;
      const bottom = corner >= 2;
      v[i++] = right ? x1 : x0;
      v[i++] = bottom ? y1 : y0;
      v[i++] = right ? u1 : u0;
      v[i++] = bottom ? v1 : v0;
      v[i++] = r;
      v[i++] = g;
      v[i++] = b;
      v[i++] = a;
      v[i++] = hue;
      v[i++] = sat;
      v[i++] = val;
      v[i++] = slot;
    }
    return true;
  }
}
