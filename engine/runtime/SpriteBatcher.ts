import type { BlendMode, Size } from "../content/types";
import { linkProgram } from "./glProgram";
import { FLOATS_PER_QUAD, FLOATS_PER_VERTEX, MAX_QUADS, QuadBatch, quadIndices } from "./QuadBatch";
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

/** The WebGL2 side of the quad batch: one program, one static index buffer, one dynamic vertex buffer. */
export class SpriteBatcher extends QuadBatch<WebGLTexture> {
  /** Shared with the texture cache and the text rasterizer, which upload into it. */
  readonly gl: WebGL2RenderingContext;
  width = 0;
  height = 0;
  private readonly program: WebGLProgram;
  private readonly vertexArray: WebGLVertexArrayObject;
  private readonly vertexBuffer: WebGLBuffer;
  private readonly resolution: WebGLUniformLocation | null;

  constructor(readonly surface: Surface, options: SpriteBatcherOptions = {}) {
    const gl = createContext(surface, options);
    super(gl.getParameter(gl.MAX_TEXTURE_IMAGE_UNITS) as number);
    this.gl = gl;
    this.program = linkProgram(gl, spriteVertexSource, spriteFragmentSource(this.maxUnits));
    gl.useProgram(this.program);
    this.resolution = gl.getUniformLocation(this.program, "u_resolution");
    gl.uniform1iv(
      gl.getUniformLocation(this.program, "u_textures"),
      Int32Array.from({ length: this.maxUnits }, (_, unit) => unit),
    );

    this.vertexArray = gl.createVertexArray();
    gl.bindVertexArray(this.vertexArray);
    this.vertexBuffer = gl.createBuffer();
    gl.bindBuffer(gl.ARRAY_BUFFER, this.vertexBuffer);
    gl.bufferData(gl.ARRAY_BUFFER, this.vertices.byteLength, gl.DYNAMIC_DRAW);
    const stride = FLOATS_PER_VERTEX * BYTES_PER_FLOAT;
    const attributes: [location: number, components: number, offsetFloats: number][] = [
      [0, 2, 0],
      [1, 2, 2],
      [2, 4, 4],
      [3, 3, 8],
      [4, 1, 11],
    ];
    for (const [location, components, offset] of attributes) {
      gl.enableVertexAttribArray(location);
      gl.vertexAttribPointer(location, components, gl.FLOAT, false, stride, offset * BYTES_PER_FLOAT);
    }
    gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, gl.createBuffer());
    gl.bufferData(gl.ELEMENT_ARRAY_BUFFER, quadIndices(MAX_QUADS), gl.STATIC_DRAW);

    gl.disable(gl.DEPTH_TEST);
    gl.enable(gl.BLEND);
    this.applyBlend(this.currentBlend);
    this.resize(surface.width, surface.height);
  }

  get size(): Size {
    return { w: this.width, h: this.height };
  }

  resize(w: number, h: number): void {
    const { gl, surface } = this;
    if (surface.width !== w) surface.width = w;
    if (surface.height !== h) surface.height = h;
    this.width = w;
    this.height = h;
    gl.viewport(0, 0, w, h);
    gl.useProgram(this.program);
    gl.uniform2f(this.resolution, w, h);
  }

  override beginFrame(r = 0.09, g = 0.11, b = 0.12): void {
    const { gl } = this;
    gl.clearColor(r, g, b, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    super.beginFrame();
  }

  protected override submit(textures: readonly WebGLTexture[], quadCount: number): void {
    const { gl } = this;
    // The texture cache and the rasterizer bind textures on this context between batches, so every
    // batch binds what it draws with.
    gl.useProgram(this.program);
    gl.bindVertexArray(this.vertexArray);
    for (let unit = 0; unit < textures.length; unit++) {
      gl.activeTexture(gl.TEXTURE0 + unit);
      gl.bindTexture(gl.TEXTURE_2D, textures[unit]!);
    }
    gl.bindBuffer(gl.ARRAY_BUFFER, this.vertexBuffer);
    gl.bufferSubData(gl.ARRAY_BUFFER, 0, this.vertices, 0, quadCount * FLOATS_PER_QUAD);
    gl.drawElements(gl.TRIANGLES, quadCount * 6, gl.UNSIGNED_SHORT, 0);
  }

  // Sources are premultiplied.
  protected override applyBlend(mode: BlendMode): void {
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
