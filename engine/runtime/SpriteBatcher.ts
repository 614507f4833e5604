import type { BlendMode, Size } from "../content/types";
import { finishProgram, startProgram, type StartedProgram } from "./glProgram";
import { FLOATS_PER_QUAD, FLOATS_PER_VERTEX, MAX_QUADS, programUnits, QuadBatch, quadIndices, type Batch } from "./QuadBatch";
import { spriteFragmentSource, spriteVertexSource } from "./spriteShaders";

export interface SpriteBatcherOptions {
  /** Keeps the drawn frame readable after it was shown (for captures); costs a copy per frame. */
  preserveDrawingBuffer?: boolean;
}

type Surface = HTMLCanvasElement | OffscreenCanvas;

function createContext(surface: Surface, options: SpriteBatcherOptions): WebGL2RenderingContext {
  const gl = surface.getContext("webgl2", {
    alpha: false,
    antialias: false,
    depth: false,
    stencil: false,
    powerPreference: "high-performance",
    preserveDrawingBuffer: options.preserveDrawingBuffer ?? false,
  }) as WebGL2RenderingContext | null;
  if (!gl) throw new Error("WebGL2 を初期化できませんでした。この環境では動作しません。\n");
  return gl;
}

const BYTES_PER_FLOAT = 4;
/** A batch covering a quarter of the surface keeps the program it has (see `samplingBudget`). */
const SAMPLING_BUDGET_SURFACES = 0.25;
const ATTRIBUTES: readonly [location: number, components: number, offsetFloats: number][] = [
  [0, 2, 0],
  [1, 2, 2],
  [2, 4, 4],
  [3, 3, 8],
  [4, 1, 11],
];

/** A fragment program for some number of units and the resolution it was last given. */
interface SpriteProgram {
  program: WebGLProgram;
  resolution: WebGLUniformLocation | null;
  w: number;
  h: number;
}

/** The GPU copy of one batch place: its vertex buffer, sized like the place's vertex array, and the attribute bindings over it. */
interface BatchBuffer {
  vertexArray: WebGLVertexArrayObject;
  buffer: WebGLBuffer;
  /** Floats the buffer holds room for. */
  capacity: number;
}

/**
 * The WebGL2 side of the quad batch: one static index buffer, one vertex buffer per batch place (a batch
 * the same as in the frame before is not uploaded again), and a fragment program per unit count, linked
 * when a batch first needs it. Software rasterizers pay for every sampler a program picks from on
 * every pixel, so a batch of two textures is drawn with the two-unit program, and large pictures are
 * kept out of wide batches.
 */
export class SpriteBatcher extends QuadBatch<WebGLTexture> {
  /** Shared with the texture cache and the text rasterizer, which upload into it. */
  readonly gl: WebGL2RenderingContext;
  width = 0;
  height = 0;
  private readonly programs = new Map<number, SpriteProgram>();
  /** Programs asked for ahead of their first batch, by unit count. */
  private readonly started = new Map<number, StartedProgram>();
  private readonly buffers: BatchBuffer[] = [];
  /** Whether the buffer of each batch place holds what that place's batch held when last drawn. */
  private readonly uploaded: boolean[] = [];
  private readonly indexBuffer: WebGLBuffer;
  private appliedBlend: BlendMode | null = null;

  constructor(readonly surface: Surface, options: SpriteBatcherOptions = {}) {
    const gl = createContext(surface, options);
    super(gl.getParameter(gl.MAX_TEXTURE_IMAGE_UNITS) as number);
    this.gl = gl;
    this.indexBuffer = gl.createBuffer();
    gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, this.indexBuffer);
    gl.bufferData(gl.ELEMENT_ARRAY_BUFFER, quadIndices(MAX_QUADS), gl.STATIC_DRAW);
    gl.disable(gl.DEPTH_TEST);
    gl.enable(gl.BLEND);
    this.applyBlend("normal");
    // The smallest program links now, so that a context that cannot run the programs fails construction.
    this.programFor(1);
    this.resize(surface.width, surface.height);
  }

  get size(): Size {
    return { w: this.width, h: this.height };
  }

  resize(w: number, h: number): void {
    const { gl, surface } = this;
    // Sizing the surface clears it, so the next frame is drawn whatever it holds.
    if (surface.width !== w || surface.height !== h) this.invalidate();
    if (surface.width !== w) surface.width = w;
    if (surface.height !== h) surface.height = h;
    this.width = w;
    this.height = h;
    this.samplingBudget = w * h * SAMPLING_BUDGET_SURFACES;
    gl.viewport(0, 0, w, h);
  }

  /** The program for `units` units, linked on first use unless `prepare` asked for it before. */
  private programFor(units: number): SpriteProgram {
    let entry = this.programs.get(units);
    if (entry === undefined) {
      const { gl } = this;
      const started = this.started.get(units) ?? startProgram(gl, spriteVertexSource, spriteFragmentSource(units));
      this.started.delete(units);
      const program = finishProgram(gl, started);
      gl.useProgram(program);
      gl.uniform1iv(
        gl.getUniformLocation(program, "u_textures"),
        Int32Array.from({ length: units }, (_, unit) => unit),
      );
      entry = { program, resolution: gl.getUniformLocation(program, "u_resolution"), w: -1, h: -1 };
      this.programs.set(units, entry);
    }
    return entry;
  }

  /**
   * Asks for every program a batch may use, without waiting for any: a host calls it before it loads
   * pictures, so that compiling goes on while the pictures arrive and the first frame does not wait
   * for it where the driver compiles beside the page.
   */
  prepare(): void {
    for (let units = 1; units <= this.maxUnits; units = programUnits(units + 1, this.maxUnits)) {
      if (!this.programs.has(units) && !this.started.has(units)) {
        this.started.set(units, startProgram(this.gl, spriteVertexSource, spriteFragmentSource(units)));
      }
      if (units === this.maxUnits) break;
    }
  }

  private bufferFor(place: number): BatchBuffer {
    let entry = this.buffers[place];
    if (entry === undefined) {
      const { gl } = this;
      const vertexArray = gl.createVertexArray();
      gl.bindVertexArray(vertexArray);
      const buffer = gl.createBuffer();
      gl.bindBuffer(gl.ARRAY_BUFFER, buffer);
      const stride = FLOATS_PER_VERTEX * BYTES_PER_FLOAT;
      for (const [location, components, offset] of ATTRIBUTES) {
        gl.enableVertexAttribArray(location);
        gl.vertexAttribPointer(location, components, gl.FLOAT, false, stride, offset * BYTES_PER_FLOAT);
      }
      gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, this.indexBuffer);
      entry = { vertexArray, buffer, capacity: 0 };
      this.buffers[place] = entry;
      // A new buffer holds nothing yet.
      this.uploaded[place] = false;
    }
    return entry;
  }

  protected override present(batches: readonly Batch<WebGLTexture>[], count: number, clear: readonly [number, number, number]): void {
    const { gl } = this;
    gl.clearColor(clear[0], clear[1], clear[2], 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    for (let place = 0; place < count; place++) {
      const batch = batches[place]!;
      const { textures, quadCount } = batch;
      const sprite = this.programFor(programUnits(textures.length, this.maxUnits));
      gl.useProgram(sprite.program);
      if (sprite.w !== this.width || sprite.h !== this.height) {
        gl.uniform2f(sprite.resolution, this.width, this.height);
        sprite.w = this.width;
        sprite.h = this.height;
      }
      const entry = this.bufferFor(place);
      gl.bindVertexArray(entry.vertexArray);
      // The texture cache and the rasterizer bind textures on this context between frames, so every
      // batch binds what it draws with.
      for (let unit = 0; unit < textures.length; unit++) {
        gl.activeTexture(gl.TEXTURE0 + unit);
        gl.bindTexture(gl.TEXTURE_2D, textures[unit]!);
      }
      if (batch.changed || !this.uploaded[place]) {
        gl.bindBuffer(gl.ARRAY_BUFFER, entry.buffer);
        if (entry.capacity < batch.vertices.length) {
          gl.bufferData(gl.ARRAY_BUFFER, batch.vertices.length * BYTES_PER_FLOAT, gl.DYNAMIC_DRAW);
          entry.capacity = batch.vertices.length;
        }
        gl.bufferSubData(gl.ARRAY_BUFFER, 0, batch.vertices, 0, quadCount * FLOATS_PER_QUAD);
        this.uploaded[place] = true;
      }
      this.applyBlend(batch.blend);
      gl.drawElements(gl.TRIANGLES, quadCount * 6, gl.UNSIGNED_SHORT, 0);
    }
    gl.bindVertexArray(null);
  }

  // Sources are premultiplied.
  private applyBlend(mode: BlendMode): void {
    if (mode === this.appliedBlend) return;
    this.appliedBlend = mode;
    const { gl } = this;
    switch (mode) {
      case "normal":
        gl.blendFuncSeparate(gl.ONE, gl.ONE_MINUS_SRC_ALPHA, gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
        return;
      case "add":
        gl.blendFunc(gl.ONE, gl.ONE);
        return;
      case "multiply":
        gl.blendFuncSeparate(gl.DST_COLOR, gl.ONE_MINUS_SRC_ALPHA, gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
        return;
    }
  }
}
