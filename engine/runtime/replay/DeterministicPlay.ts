import type { ProjectDoc, SceneDoc, Size } from "../../content/types";
import { seededRandom } from "../../sim/random";
import { Engine, type EngineAudio, type PictureSource, type TextSource } from "../Engine";
import { QuadBatch } from "../QuadBatch";
import { takeCheckpoint } from "./checkpoint";
import type { Checkpoint, RecordedInput } from "./recording";

/** The step a recording runs at unless it names its own: one frame of a 60 Hz display, in whole milliseconds. */
export const DEFAULT_STEP_MS = 16;

/** Nothing sounds in a replay: the mixer's timing and its own random picks stay out of the path. */
const silentAudio: EngineAudio = {
  play() {},
  playChain() {},
  playBgm() {},
  stopBgm() {},
  stopSe() {},
  tailMs: () => 0,
  setVolume() {},
  volume: () => 1,
  setMuteAll() {},
  setMute() {},
  resume() {},
};

/**
 * Frames are drawn into nothing: drawing still lays out what input hits (the command list's rows are placed
 * by the drawing), so a play without a window must draw to reach the same places.
 */
class NoSurface extends QuadBatch<WebGLTexture> {
  protected override present(): void {}
}

const noPictures: PictureSource = { get: () => undefined };

/** Texts measured by their length, as the pages would lay them out before any font has loaded. */
const measuredText: TextSource = {
  defaultFont: "sans-serif",
  get: (text) => ({ tex: {} as WebGLTexture, w: [...text].length * 24, h: 32, lines: text.split("\n").length }),
  clearCache() {},
};

export interface DeterministicOptions {
  seed: number;
  difficulty?: string;
  stepMs?: number;
  /** A host's own pictures and texts (the studio's preview draws); a replay without a window needs none. */
  pictures?: PictureSource;
  text?: TextSource;
}

/**
 * A game stepped by a fixed time step with a seeded random source, no sound and a clock that is the step
 * count: its course is a pure function of the project, the difficulty, the seed and the pointer input.
 * Pointer positions are virtual-screen pixels (the viewport is the design resolution); scene requests are
 * met at once, in the same frame, as a host with every picture loaded would.
 */
export class DeterministicPlay {
  readonly engine: Engine;
  readonly stepMs: number;
  readonly viewport: Size;
  /** Frames stepped so far; the next step is frame number `frame`. */
  frame = 0;
  /** Whether the latest step changed the scene. */
  sceneChanged = false;
  private readonly scenes: readonly SceneDoc[];
  private readonly surface = new NoSurface(16);
  private now = 0;

  /** Fails with the World's message when the difficulty does not exist, and when the start scene is missing. */
  constructor(project: ProjectDoc, scenes: readonly SceneDoc[], startScene: string, options: DeterministicOptions) {
    const scene = scenes.find((candidate) => candidate.id === startScene);
    if (!scene) throw new Error(`シーン "${startScene}" がプロジェクトにありません`);
    this.scenes = scenes;
    this.stepMs = options.stepMs ?? DEFAULT_STEP_MS;
    this.viewport = { w: project.meta.virtualWidth, h: project.meta.virtualHeight };
    this.engine = new Engine(project, scene, options.pictures ?? noPictures, options.text ?? measuredText, options.difficulty, {
      audio: silentAudio,
      clock: () => this.now,
      random: seededRandom(options.seed),
    });
    // Plain colours need a texture to be laid out as quads; without a GPU any stand-in will do.
    this.engine.white ??= {} as WebGLTexture;
    this.engine.setSceneTitles(Object.fromEntries(scenes.map((each) => [each.id, typeof each.title === "string" && each.title !== "" ? each.title : each.id])));
  }

  input(event: RecordedInput): void {
    if (event.type === "down") this.engine.pointerDown(event.x, event.y, this.viewport);
    else if (event.type === "move") this.engine.pointerMove(event.x, event.y, this.viewport);
    else this.engine.pointerUp();
  }

  /** One fixed step, the scene change it asked for, and the frame's drawing. */
  step(): void {
    this.now += this.stepMs;
    this.engine.update(this.stepMs);
    const sceneId = this.engine.takeSceneRequest();
    const next = sceneId === null ? undefined : this.scenes.find((scene) => scene.id === sceneId);
    this.sceneChanged = next !== undefined;
    if (next) this.engine.setScene(next);
    this.engine.render(this.surface, this.viewport);
    this.frame++;
  }

  /** The checkpoint of the frame just stepped. */
  checkpoint(): Checkpoint {
    return takeCheckpoint(this.frame - 1, this.engine.scene.id, this.engine.world);
  }
}
