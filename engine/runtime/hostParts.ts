import type { AudioMixer } from "./AudioMixer";
import type { QuadBatch } from "./QuadBatch";
import type { TextRasterizer } from "./TextRasterizer";
import type { TextureCache } from "./TextureCache";

// The adaptors a host hands the engine, each as much of it as the engine uses.

/** The pictures the engine draws: the host's texture cache, or a stand-in where there is no GPU. */
export type PictureSource = Pick<TextureCache, "get">;
/** The host's text rasterizer, or a stand-in where there is no canvas. */
export type TextSource = Pick<TextRasterizer, "get" | "clearCache" | "defaultFont">;
/** What the engine asks of the mixer; the host loads the sounds into it. */
export type EngineAudio = Pick<
  AudioMixer,
  "play" | "playChain" | "playBgm" | "stopBgm" | "stopSe" | "tailMs" | "setVolume" | "volume" | "setMuteAll" | "setMute" | "resume"
>;
/** What `render` draws with: the host's sprite batcher. */
export type SpriteBatch = QuadBatch<WebGLTexture>;
