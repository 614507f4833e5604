// Page entry of the runtime tests: the GPU, canvas and audio adaptors, and small helpers to make
// textures and read pixels back, on `window` for page.evaluate.
import type { Sound } from "../../engine/content/types";
import { AudioMixer, type AudioLoadReport } from "../../engine/runtime/AudioMixer";
import { linkProgram } from "../../engine/runtime/glProgram";
import { SpriteBatcher } from "../../engine/runtime/SpriteBatcher";
import { spriteVertexSource } from "../../engine/runtime/spriteShaders";
import { TextRasterizer } from "../../engine/runtime/TextRasterizer";
import { TextureCache } from "../../engine/runtime/TextureCache";
import type { RandomSource } from "../../engine/sim/random";

/** A canvas of `w` × `h` device pixels with a batcher on it, sized. */
function batcherOn(w: number, h: number): SpriteBatcher {
  const canvas = document.createElement("canvas");
  const batcher = new SpriteBatcher(canvas);
  batcher.resize(w, h);
  return batcher;
}

/** A 1×1 texture; `rgba` is premultiplied, as every texture the batcher draws. */
function solidTexture(gl: WebGL2RenderingContext, rgba: [number, number, number, number]): WebGLTexture {
  const tex = gl.createTexture();
  gl.bindTexture(gl.TEXTURE_2D, tex);
  gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA32F, 1, 1, 0, gl.RGBA, gl.FLOAT, new Float32Array(rgba));
  // Float textures are not filterable; nearest sampling keeps them complete.
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
  return tex;
}

/** The pixel at (x, y) of the drawing buffer, y counted from the top as the batcher does. */
function pixelAt(gl: WebGL2RenderingContext, x: number, y: number): number[] {
  const out = new Uint8Array(4);
  gl.bindFramebuffer(gl.FRAMEBUFFER, null);
  gl.readPixels(x, gl.drawingBufferHeight - 1 - y, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, out);
  return [...out];
}

/** All texels of a texture, rows from the first uploaded row on. */
function texturePixels(gl: WebGL2RenderingContext, tex: WebGLTexture, w: number, h: number): Uint8Array {
  const framebuffer = gl.createFramebuffer();
  gl.bindFramebuffer(gl.FRAMEBUFFER, framebuffer);
  gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, tex, 0);
  const out = new Uint8Array(w * h * 4);
  gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, out);
  gl.bindFramebuffer(gl.FRAMEBUFFER, null);
  gl.deleteFramebuffer(framebuffer);
  return out;
}

export interface OfflineMix {
  report: AudioLoadReport;
  /** The mixed output at each probe time. */
  levels: number[];
}

export interface OfflineScenario {
  /** The test sounds' rate too, so that nothing is resampled. */
  sampleRate: number;
  sounds: Sound[];
  seconds: number;
  /** What to do to the mixer at which time on the output clock; one step per time. */
  steps: [time: number, step: (mixer: AudioMixer) => void][];
  /** Times at which to read the mix. */
  probes: number[];
  random?: RandomSource;
  /** Done to the mixer right after the load has begun, before any sound is decoded. */
  whileLoading?: (mixer: AudioMixer) => void;
}

/** Loads the sounds into a mixer whose output is an offline context, runs the steps, renders and reads the probes. */
async function mixOffline({ sampleRate, sounds, seconds, steps, probes, random, whileLoading }: OfflineScenario): Promise<OfflineMix> {
  const ctx = new OfflineAudioContext(1, Math.round(sampleRate * seconds), sampleRate);
  const mixer = new AudioMixer({ createContext: () => ctx, random });
  const loading = mixer.load(sounds, (path) => path);
  whileLoading?.(mixer);
  const report = await loading;
  for (const [time, step] of steps) {
    if (time === 0) step(mixer);
    else
      void ctx.suspend(time).then(() => {
        step(mixer);
        return ctx.resume();
      });
  }
  const data = (await ctx.startRendering()).getChannelData(0);
  return { report, levels: probes.map((time) => data[Math.round(time * sampleRate)]!) };
}

const runtime = {
  AudioMixer,
  SpriteBatcher,
  TextRasterizer,
  TextureCache,
  linkProgram,
  spriteVertexSource,
  batcherOn,
  solidTexture,
  pixelAt,
  texturePixels,
  mixOffline,
};

export type RuntimePage = { runtime: typeof runtime };

(window as unknown as RuntimePage).runtime = runtime;
