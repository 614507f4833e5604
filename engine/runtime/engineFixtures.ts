// Stand-ins for the host's adaptors and a small game, shared by the engine's tests: no GPU, no canvas, no
// audio output, and a clock that moves only when a test says so.
import type { ProjectDoc, SceneDoc, WindowDoc } from "../content/types";
import type { EffectCategory } from "./PlayingEffects";
import { Engine, type EngineAudio, type PictureSource, type TextSource } from "./Engine";
import type { RandomSource } from "../sim/random";

export class FakeClock {
  now = 1000;
  readonly read = () => this.now;
}

/** Records what the engine asks of the mixer, as short lines: "play se_x ui", "stopSe", "bgm amb_x". */
export interface RecordingAudio extends EngineAudio {
  calls: string[];
  tail: number;
  readonly mutes: { all: boolean; se: boolean; amb: boolean };
}

export function recordingAudio(): RecordingAudio {
  const volumes = { master: 0.8, se: 0.5, amb: 0.5 };
  const audio: RecordingAudio = {
    calls: [],
    tail: 0,
    mutes: { all: false, se: false, amb: false },
    play(id: string, factor = 1, category: EffectCategory = "se") {
      audio.calls.push(`play ${id} ${category}${factor === 1 ? "" : ` ${factor.toFixed(2)}`}`);
    },
    playChain(ids: readonly string[]) {
      audio.calls.push(`chain ${ids.join(",")}`);
    },
    playBgm(id: string) {
      audio.calls.push(`bgm ${id}`);
    },
    stopBgm() {
      audio.calls.push("stopBgm");
    },
    stopSe() {
      audio.calls.push("stopSe");
    },
    tailMs: () => audio.tail,
    setVolume(channel, value) {
      volumes[channel] = value;
    },
    volume: (channel) => volumes[channel],
    setMuteAll(on) {
      audio.mutes.all = on;
    },
    setMute(channel, on) {
      audio.mutes[channel] = on;
    },
    resume() {},
  };
  return audio;
}

export const noPictures: PictureSource = { get: () => undefined };

/** Pictures by asset id with their sizes. */
export function pictures(sizes: Record<string, [w: number, h: number]>): PictureSource {
  return {
    get: (id) => {
      const size = sizes[id];
      return size && { entry: { id, scene: "", name: id, src: `${id}.png`, w: size[0], h: size[1] }, tex: {} as WebGLTexture };
    },
  };
}

/** Every text is 10 pixels per character wide and 20 high. */
export function measuringText(): TextSource {
  return {
    defaultFont: "sans-serif",
    get: (text) => ({ tex: {} as WebGLTexture, w: [...text].length * 10, h: 20, lines: text.split("\n").length }),
    clearCache() {},
  };
}

export interface TestGame {
  engine: Engine;
  clock: FakeClock;
  audio: RecordingAudio;
}

export function testEngine(project: ProjectDoc, scene: SceneDoc, options: { random?: RandomSource; textures?: PictureSource } = {}): TestGame {
  const clock = new FakeClock();
  const audio = recordingAudio();
  const engine = new Engine(project, scene, options.textures ?? noPictures, measuringText(), undefined, {
    audio,
    clock: clock.read,
    random: options.random,
  });
  return { engine, clock, audio };
}

/** Runs frames of `dtMs` until `ms` have passed, moving the page clock along. */
export function runFor(game: TestGame, ms: number, dtMs = 16): void {
  for (let left = ms; left > 0; left -= dtMs) {
    const dt = Math.min(dtMs, left);
    game.clock.now += dt;
    game.engine.update(dt);
  }
}

export function windowDoc(id: string, more: Partial<WindowDoc> = {}): WindowDoc {
  return { id, title: id, rect: { x: 0, y: 0, w: 1, h: 1 }, canvas: { w: 1000, h: 500 }, layers: [], ...more };
}

/**
 * A game on a 1000 × 500 virtual screen: one full-screen window "main" whose canvas is the screen, so
 * that surface, virtual and canvas pixels agree on a 1000 × 500 viewport.
 */
export function tinyGame(): { project: ProjectDoc; scene: SceneDoc; other: SceneDoc } {
  const project: ProjectDoc = {
    meta: { title: "tiny", virtualWidth: 1000, virtualHeight: 500 },
    startScene: "first",
    scenes: ["scenes/first.json", "scenes/second.json"],
    defaultDifficulty: "normal",
    difficulties: [
      { id: "normal", label: "ふつう", gainScale: {} },
      { id: "hard", label: "むずかしい", gainScale: {} },
    ],
    gauges: [{ id: "g", label: "g", min: 0, max: 100, initial: 10, decay: [{ whenHand: "none", perSecond: -10 }] }],
    states: [{ id: "st", label: "st", initial: 0 }],
    flags: [{ id: "fl", label: "fl" }],
    settings: [
      { id: "muteAll", label: "ミュート", type: "toggle", initial: 0 },
      { id: "showGuide", label: "ガイド", type: "toggle", initial: 1 },
    ],
    uiClickSe: "se_click",
  };
  const scene: SceneDoc = {
    id: "first",
    title: "はじめ",
    enabledGauges: ["g"],
    assetScenes: [],
    windows: [windowDoc("main")],
    actions: [
      { id: "act_add", label: "足す", effects: [{ type: "gauge", id: "g", add: 5 }] },
      { id: "act_ding", label: "鳴らす", effects: [{ type: "gauge", id: "g", add: 1 }, { type: "reaction", id: "re_ding" }] },
      { id: "act_talk", label: "話す", effects: [{ type: "dialogue", id: "dl_two" }] },
      { id: "act_never", label: "", requires: { op: "flag", id: "fl", value: true }, effects: [] },
      { id: "act_next", label: "次へ", effects: [{ type: "gotoScene", id: "second" }] },
    ],
    reactions: [{ id: "re_ding", se: { pick: ["se_ding"] } }],
    dialogues: [{ id: "dl_two", lines: [{ text: "一" }, { text: "二" }] }],
  };
  const other: SceneDoc = {
    id: "second",
    title: "つぎ",
    enabledGauges: ["g"],
    assetScenes: [],
    windows: [windowDoc("main")],
    actions: [],
    reactions: [],
    dialogues: [],
  };
  return { project, scene, other };
}

export const VIEWPORT = { w: 1000, h: 500 };
