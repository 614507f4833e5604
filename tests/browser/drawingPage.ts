// Page entry of the scene drawing tests: an engine on a small game with solid-colour pictures, drawn by
// the real batcher and rasterizer, and the drawn pixels read back.
import type { ProjectDoc, SceneDoc } from "../../engine/content/types";
import { Engine, type PictureSource } from "../../engine/runtime/Engine";
import { SpriteBatcher } from "../../engine/runtime/SpriteBatcher";
import { TextRasterizer } from "../../engine/runtime/TextRasterizer";
import type { TextureEntry } from "../../engine/runtime/TextureCache";

/** Asset id → width, height and a straight (not premultiplied) colour. */
export type SolidPictures = Record<string, { w: number; h: number; rgba: [number, number, number, number] }>;

function solidPicture(gl: WebGL2RenderingContext, w: number, h: number, [r, g, b, a]: number[]): WebGLTexture {
  const texels = new Uint8Array(w * h * 4);
  // Stored premultiplied, as the texture cache stores decoded pictures.
  for (let i = 0; i < w * h; i++) texels.set([r! * a!, g! * a!, b! * a!, a!].map((v) => Math.round(v * 255)), i * 4);
  const tex = gl.createTexture();
  gl.bindTexture(gl.TEXTURE_2D, tex);
  gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA8, w, h, 0, gl.RGBA, gl.UNSIGNED_BYTE, texels);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
  return tex;
}

export interface DrawnGame {
  engine: Engine;
  batcher: SpriteBatcher;
  render(): void;
  /** The pixel at surface (x, y), y from the top. */
  pixel(x: number, y: number): number[];
}

function drawnGame(project: ProjectDoc, scene: SceneDoc, surface: { w: number; h: number }, solids: SolidPictures = {}): DrawnGame {
  const canvas = document.createElement("canvas");
  const batcher = new SpriteBatcher(canvas);
  batcher.resize(surface.w, surface.h);
  const { gl } = batcher;
  const entries = new Map<string, TextureEntry>();
  for (const [id, { w, h, rgba }] of Object.entries(solids)) {
    const slash = id.indexOf("/");
    entries.set(id, { entry: { id, scene: id.slice(0, Math.max(0, slash)), name: id.slice(slash + 1), src: `${id}.png`, w, h }, tex: solidPicture(gl, w, h, rgba) });
  }
  const pictures: PictureSource = { get: (id) => entries.get(id) };
  const engine = new Engine(project, scene, pictures, new TextRasterizer(gl, 1));
  return {
    engine,
    batcher,
    render: () => engine.render(batcher, surface),
    pixel(x, y) {
      const out = new Uint8Array(4);
      gl.bindFramebuffer(gl.FRAMEBUFFER, null);
      gl.readPixels(x, gl.drawingBufferHeight - 1 - y, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, out);
      return [...out];
    },
  };
}

const drawing = { drawnGame };

export type DrawingPage = { drawing: typeof drawing };

(window as unknown as DrawingPage).drawing = drawing;
