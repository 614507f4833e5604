import type { BlendMode } from "../content/types";
import { warnOnce } from "./warnOnce";

export const MAX_QUADS = 4096;
export const VERTICES_PER_QUAD = 4;
export const FLOATS_PER_VERTEX = 12;
export const FLOATS_PER_QUAD = VERTICES_PER_QUAD * FLOATS_PER_VERTEX;
/** Texture units a batch may use, whatever the context offers: the fragment program has one sampler per unit. */
export const MAX_UNITS = 16;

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
}

export interface BatchStats {
  drawCalls: number;
  quads: number;
  flushReason: FlushReasons;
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

/**
 * Packs quads into one vertex array and decides where batches break: on a blend change, when every
 * texture unit is taken, or at `MAX_QUADS`. Knows nothing of the graphics API; a subclass uploads and
 * draws what `submit` hands it and switches the blend in `applyBlend`.
 *
 * Vertex layout, 12 floats: position (2), texture coordinate (2), tint (4), hue/saturation/value (3), unit (1).
 */
export abstract class QuadBatch<Texture> {
  readonly maxUnits: number;
  readonly vertices = new Float32Array(MAX_QUADS * FLOATS_PER_QUAD);
  /** Textures of the pending batch in slot order: a quad's slot is its texture's position here. */
  readonly boundTextures: Texture[] = [];
  readonly stats: BatchStats = { drawCalls: 0, quads: 0, flushReason: { unitsFull: 0, blendChange: 0, batchFull: 0 } };
  quadCount = 0;
  currentBlend: BlendMode = "normal";

  constructor(contextUnits: number) {
    this.maxUnits = Math.max(1, Math.min(MAX_UNITS, Math.floor(contextUnits) || 1));
  }

  /** Draws the pending quads: `textures[i]` belongs to unit i; the first `quadCount` quads of `vertices` are filled. */
  protected abstract submit(textures: readonly Texture[], quadCount: number): void;

  protected abstract applyBlend(mode: BlendMode): void;

  /** Starts a frame: nothing pending, counters at zero. The blend mode carries over. */
  beginFrame(): void {
    this.quadCount = 0;
    this.boundTextures.length = 0;
    const { stats } = this;
    stats.drawCalls = 0;
    stats.quads = 0;
    stats.flushReason.unitsFull = 0;
    stats.flushReason.blendChange = 0;
    stats.flushReason.batchFull = 0;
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
      this.applyBlend(blend);
    }
    let slot = this.boundTextures.indexOf(texture);
    if (slot < 0) {
      if (this.boundTextures.length >= this.maxUnits) {
        this.stats.flushReason.unitsFull++;
        this.flush();
      }
      slot = this.boundTextures.push(texture) - 1;
    }
    if (this.quadCount >= MAX_QUADS) {
      this.stats.flushReason.batchFull++;
      this.flush();
      slot = this.boundTextures.push(texture) - 1;
    }
    this.writeQuad(p, slot);
    this.quadCount++;
    this.stats.quads++;
  }

  flush(): void {
    if (this.quadCount > 0) {
      this.submit(this.boundTextures, this.quadCount);
      this.stats.drawCalls++;
      this.quadCount = 0;
    }
    this.boundTextures.length = 0;
  }

  endFrame(): void {
    this.flush();
  }

  // Corners in the order top-left, top-right, bottom-right, bottom-left; the index buffer relies on it.
  private writeQuad(p: QuadParams, slot: number): void {
    const v = this.vertices;
    let i = this.quadCount * FLOATS_PER_QUAD;
    const x1 = p.x + p.w;
    const y1 = p.y + p.h;
    const u0 = p.u0 ?? 0;
    const v0 = p.v0 ?? 0;
    const u1 = p.u1 ?? 1;
    const v1 = p.v1 ?? 1;
    const r = p.r ?? 1;
    const g = p.g ?? 1;
    const b = p.b ?? 1;
    const a = p.a ?? 1;
    const hue = p.hue ?? 0;
    const sat = p.sat ?? 1;
    const val = p.val ?? 1;
    for (let corner = 0; corner < VERTICES_PER_QUAD; corner++) {
      const right = corner === 1 || corner === 2;
      const bottom = corner >= 2;
      v[i++] = right ? x1 : p.x;
      v[i++] = bottom ? y1 : p.y;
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
  }
}
