// Our side of the benchmark: the scene as one full-screen window of picture layers, drawn by the Engine
// through the SpriteBatcher, as the player does.
import type { Layer, ProjectDoc, SceneDoc } from "../../engine/content/types";
import { Engine, type PictureSource } from "../../engine/runtime/Engine";
import { recordingAudio } from "../../engine/runtime/engineFixtures";
import { uploadTexture } from "../../engine/runtime/glTexture";
import { SpriteBatcher } from "../../engine/runtime/SpriteBatcher";
import { TextRasterizer } from "../../engine/runtime/TextRasterizer";
import { PICTURE_SIZE, SURFACE, type SpritePlacement } from "./spriteScene";

export interface FrameFigures {
  drawCalls: number;
  quads: number;
}

const project: ProjectDoc = {
  meta: { title: "render bench", virtualWidth: SURFACE.w, virtualHeight: SURFACE.h },
  scenes: ["scenes/bench.json"],
  defaultDifficulty: "normal",
  difficulties: [{ id: "normal", label: "ふつう", gainScale: {} }],
  gauges: [],
  states: [],
  flags: [],
};

function benchScene(layers: Layer[]): SceneDoc {
  return {
    id: "bench",
    title: "bench",
    enabledGauges: [],
    assetScenes: [],
    // No window fill: every quad of the frame is one of the layers.
    windows: [{ id: "main", title: "main", rect: { x: 0, y: 0, w: 1, h: 1 }, canvas: { ...SURFACE }, background: "none", layers }],
    actions: [],
    reactions: [],
    dialogues: [],
  };
}

const pictureId = (index: number) => `bench/p${index}`;
const PIXEL = new Uint8Array(4);

export class EngineRenderer {
  readonly batcher: SpriteBatcher;
  readonly text: TextRasterizer;
  private readonly pictures: PictureSource;
  private layers: Layer[] = [];
  private engine: Engine;

  constructor(canvas: HTMLCanvasElement, pictures: readonly HTMLCanvasElement[]) {
    this.batcher = new SpriteBatcher(canvas);
    this.batcher.resize(SURFACE.w, SURFACE.h);
    const { gl } = this.batcher;
    this.text = new TextRasterizer(gl, 1);
    const store = new Map(
      pictures.map((source, index) => {
        const id = pictureId(index);
        const entry = { id, scene: "bench", name: `p${index}`, src: `${id}.png`, w: PICTURE_SIZE, h: PICTURE_SIZE };
        return [id, { entry, tex: uploadTexture(gl, source, false) }];
      }),
    );
    this.pictures = { get: (id) => store.get(id) };
    this.engine = this.newEngine([]);
  }

  private newEngine(layers: Layer[]): Engine {
    this.layers = layers;
    return new Engine(project, benchScene(layers), this.pictures, this.text, undefined, { audio: recordingAudio() });
  }

  /** Replaces the scene by one layer per placement. */
  setSprites(placements: readonly SpritePlacement[]): void {
    this.engine = this.newEngine(
      placements.map(({ x, y, picture }, i) => ({ name: `l${i}`, variants: [pictureId(picture)], x, y })),
    );
  }

  /** Replaces the scene by text layers, one per value, in a column. */
  setTexts(values: readonly string[]): void {
    this.engine = this.newEngine(values.map((value, i) => ({ name: `t${i}`, variants: [], x: 0, y: i * 12, text: { value, size: 10 } })));
  }

  setText(index: number, value: string): void {
    this.layers[index]!.text!.value = value;
  }

  /** Shifts every layer `dx` pixels right of where `placements` put it; the documents are what the Engine reads each frame. */
  moveSprites(placements: readonly SpritePlacement[], dx: number): void {
    const { layers } = this;
    for (let i = 0; i < layers.length; i++) layers[i]!.x = placements[i]!.x + dx;
  }

  render(): void {
    this.engine.render(this.batcher, SURFACE);
  }

  /** Waits until the GPU has done the frame, so that no frame's GPU work falls into the next one's timing. */
  finish(): void {
    this.batcher.gl.readPixels(0, 0, 1, 1, this.batcher.gl.RGBA, this.batcher.gl.UNSIGNED_BYTE, PIXEL);
  }

  figures(): FrameFigures {
    return { drawCalls: this.batcher.stats.drawCalls, quads: this.batcher.stats.quads };
  }
}

