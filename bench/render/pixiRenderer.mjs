// The baseline: the same sprites drawn by PixiJS on a WebGL context of its own.
import { autoDetectRenderer, Container, Sprite, Texture } from "pixi.js";
import { PICTURE_SIZE, SURFACE } from "./spriteScene";

const PIXEL = new Uint8Array(4);

export class PixiRenderer {
  /** @param {HTMLCanvasElement} canvas @param {readonly HTMLCanvasElement[]} pictures */
  static async create(canvas, pictures) {
    const renderer = await autoDetectRenderer({
      preference: ["webgl"],
      canvas,
      width: SURFACE.w,
      height: SURFACE.h,
      resolution: 1,
      antialias: false,
      backgroundColor: 0x161d1f,
      powerPreference: "high-performance",
    });
    return new PixiRenderer(renderer, pictures.map((source) => Texture.from(source)));
  }

  constructor(renderer, textures) {
    this.renderer = renderer;
    this.textures = textures;
    this.stage = new Container();
    this.sprites = [];
  }

  /** @param {readonly import("./spriteScene").SpritePlacement[]} placements */
  setSprites(placements) {
    this.stage.destroy({ children: true });
    this.stage = new Container();
    this.sprites = placements.map(({ x, y, picture }) => {
      const sprite = new Sprite(this.textures[picture]);
      sprite.x = x;
      sprite.y = y;
      sprite.width = PICTURE_SIZE;
      sprite.height = PICTURE_SIZE;
      return this.stage.addChild(sprite);
    });
  }

  moveSprites(placements, dx) {
    const { sprites } = this;
    for (let i = 0; i < sprites.length; i++) sprites[i].x = placements[i].x + dx;
  }

  render() {
    this.renderer.render(this.stage);
  }

  finish() {
    const { gl } = this.renderer;
    gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, PIXEL);
  }

  /** PixiJS keeps no count of its draw calls: one frame is drawn with the context's draw functions counted. */
  countDrawCalls() {
    const { gl } = this.renderer;
    let calls = 0;
    const originals = { drawElements: gl.drawElements, drawArrays: gl.drawArrays };
    for (const [name, original] of Object.entries(originals)) {
      gl[name] = (...args) => {
        calls++;
        return original.apply(gl, args);
      };
    }
    try {
      this.render();
    } finally {
      for (const [name, original] of Object.entries(originals)) gl[name] = original;
    }
    return calls;
  }

  get textureUnits() {
    return this.renderer.limits.maxBatchableTextures;
  }
}
