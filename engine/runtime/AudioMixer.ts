import type { Sound, VolumeCategory } from "../content/types";
import { numberOr } from "../sim/jsonValues";
import type { RandomSource } from "../sim/random";
import { PlayingEffects, type EffectCategory } from "./PlayingEffects";
import { warnOnce } from "./warnOnce";

export interface AudioLoadReport {
  /** Definitions with a file to fetch. */
  requested: number;
  loaded: number;
  failed: string[];
  ms: number;
}

export interface AudioMixerOptions {
  /** The audio output, made on the first load; the player's is the page's AudioContext. */
  createContext?: () => BaseAudioContext;
  random?: RandomSource;
}

interface Ambience {
  id: string;
  source: AudioBufferSourceNode;
  gain: GainNode;
}

interface Channels {
  master: GainNode;
  se: GainNode;
  amb: GainNode;
}

function stopQuietly(source: AudioBufferSourceNode): void {
  try {
    source.stop();
  } catch {
    // Stopping a source that has already stopped is allowed to fail; there is nothing left to stop.
  }
}

const clamp01 = (value: number) => Math.min(1, Math.max(0, value));

/**
 * The game's sounds: effects (capped, with pitch jitter) and chains of them into the effect channel, one
 * looping ambience into the ambience channel, both under the master gain. Without an audio output
 * every call does nothing.
 */
export class AudioMixer {
  maxConcurrent = 3;
  readonly volumes: Record<VolumeCategory, number> = { master: 0.8, se: 0.5, amb: 0.5 };
  mutedAll = false;
  readonly muted = { se: false, amb: false };
  lastReport: AudioLoadReport = { requested: 0, loaded: 0, failed: [], ms: 0 };

  private ctx: BaseAudioContext | null = null;
  private outputTried = false;
  private channels: Channels | null = null;
  private definitions = new Map<string, Sound>();
  /** Volumes by sound id, starting from the definitions; changed by `setVolumeOf` without touching the documents. */
  private soundVolumes = new Map<string, number>();
  private buffers = new Map<string, AudioBuffer>();
  private readonly playing = new PlayingEffects<AudioBufferSourceNode>(stopQuietly);
  private ambience: Ambience | null = null;
  /** The ambience asked for last; it starts when its sound arrives, should that be later. */
  private wantedAmbience: string | null = null;
  /** Counts loads, so that sounds of a load that was replaced are not taken. */
  private loadCount = 0;
  private readonly createContext: () => BaseAudioContext;
  private readonly random: RandomSource;

  constructor(options: AudioMixerOptions = {}) {
    this.createContext = options.createContext ?? (() => new AudioContext());
    this.random = options.random ?? Math.random;
  }

  get available(): boolean {
    return this.ctx !== null;
  }

  get ids(): string[] {
    return [...this.definitions.keys()];
  }

  /** Whether a sound of this id is defined (it may still have failed to load). */
  has(id: string): boolean {
    return this.definitions.has(id);
  }

  /**
   * Defines the sounds at once and decodes their files. Each sound can be played as soon as it is
   * decoded: an effect asked for before that is skipped, an ambience asked for before starts when it
   * arrives. The promise settles when every file has been tried.
   */
  async load(definitions: readonly Sound[], resolveUrl: (path: string) => string): Promise<AudioLoadReport> {
    const started = performance.now();
    const load = ++this.loadCount;
    this.definitions = new Map();
    this.soundVolumes = new Map();
    this.buffers = new Map();
    const ctx = definitions.length > 0 ? this.output() : null;
    if (!ctx) {
      this.lastReport = { requested: 0, loaded: 0, failed: [], ms: 0 };
      return this.lastReport;
    }
    for (const definition of definitions) {
      this.definitions.set(definition.id, definition);
      this.soundVolumes.set(definition.id, numberOr(definition.volume, 1));
    }
    const withFile = definitions.filter((definition) => definition.src);
    const arrived = await Promise.all(
      withFile.map(async ({ id, src }) => {
        const buffer = await this.decode(ctx, resolveUrl(src!));
        if (!buffer || load !== this.loadCount) return buffer;
        this.buffers.set(id, buffer);
        if (id === this.wantedAmbience) this.startWantedAmbience();
        return buffer;
      }),
    );
    if (load !== this.loadCount) return this.lastReport;
    const failed = withFile.filter((_, i) => !arrived[i]).map(({ id }) => id);
    this.lastReport = { requested: withFile.length, loaded: this.buffers.size, failed, ms: performance.now() - started };
    return this.lastReport;
  }

  play(id: string, factor = 1, category: EffectCategory = "se"): void {
    const { ctx, channels } = this;
    const buffer = this.buffers.get(id);
    if (!ctx || !channels || !buffer) return;
    const now = ctx.currentTime;
    this.playing.makeRoom(now, this.maxConcurrent);
    const source = this.startEffect(ctx, channels, id, buffer, factor, now);
    this.playing.add(source, now, now + buffer.duration, category);
  }

  /** Plays the sounds back to back; a chain is not held to the cap. */
  playChain(ids: readonly string[], factor = 1): void {
    const { ctx, channels } = this;
    if (!ctx || !channels) return;
    let at = ctx.currentTime;
    for (const id of ids) {
      const buffer = this.buffers.get(id);
      if (!buffer) continue;
      const source = this.startEffect(ctx, channels, id, buffer, factor, at);
      this.playing.add(source, at, at + buffer.duration, "se");
      at += buffer.duration;
    }
  }

  /** Starts `id` as the looping ambience, from its beginning even when it is already playing. */
  playBgm(id: string): void {
    // A scene whose ambience did not load must not keep the previous scene's.
    this.stopBgm();
    this.wantedAmbience = id;
    this.startWantedAmbience();
  }

  stopBgm(): void {
    this.wantedAmbience = null;
    if (!this.ambience) return;
    stopQuietly(this.ambience.source);
    this.ambience.gain.disconnect();
    this.ambience = null;
  }

  private startWantedAmbience(): void {
    const { ctx, channels, wantedAmbience: id } = this;
    const buffer = id === null ? undefined : this.buffers.get(id);
    if (!ctx || !channels || !buffer || this.ambience) return;
    const source = ctx.createBufferSource();
    source.buffer = buffer;
    source.loop = true;
    const gain = ctx.createGain();
    gain.gain.value = this.soundVolumes.get(id!) ?? 1;
    source.connect(gain).connect(channels.amb);
    source.start();
    this.ambience = { id: id!, source, gain };
  }

  /** Stops every effect except clicks (category "ui"). */
  stopSe(): void {
    this.playing.stopSe();
  }

  /** Milliseconds until the last effect (of `category`, when given) ends. */
  tailMs(category?: EffectCategory): number {
    return this.ctx ? this.playing.tailMs(this.ctx.currentTime, category) : 0;
  }

  /** Channels other than "master" and "se" address the ambience. */
  setVolume(channel: VolumeCategory, value: number): void {
    const key = channel === "master" || channel === "se" ? channel : "amb";
    this.volumes[key] = clamp01(numberOr(value, this.volumes[key]));
    this.applyGains();
  }

  volume(channel: VolumeCategory): number {
    return this.volumes[channel];
  }

  setMuteAll(on: boolean): void {
    this.mutedAll = on;
    this.applyGains();
  }

  setMute(channel: "se" | "amb", on: boolean): void {
    this.muted[channel] = on;
    this.applyGains();
  }

  /** Changes one sound's volume for later plays, and at once when it is the ambience. */
  setVolumeOf(id: string, value: number): void {
    if (!Number.isFinite(value)) return;
    this.soundVolumes.set(id, value);
    if (this.ambience?.id === id) this.ambience.gain.gain.value = value;
  }

  /** Output may only start after a user gesture; the engine calls this on every press. */
  resume(): void {
    const { ctx } = this;
    if (ctx instanceof AudioContext && ctx.state === "suspended") {
      ctx.resume().catch((error: unknown) => warnOnce("音声出力を再開できませんでした:", error));
    }
  }

  private output(): BaseAudioContext | null {
    if (this.outputTried) return this.ctx;
    this.outputTried = true;
    try {
      const ctx = this.createContext();
      const master = ctx.createGain();
      const se = ctx.createGain();
      const amb = ctx.createGain();
      se.connect(master);
      amb.connect(master);
      master.connect(ctx.destination);
      this.ctx = ctx;
      this.channels = { master, se, amb };
      this.applyGains();
    } catch (error) {
      // A machine without sound plays silently.
      warnOnce("音声出力を使えないため音は鳴りません:", error);
    }
    return this.ctx;
  }

  private async decode(ctx: BaseAudioContext, url: string): Promise<AudioBuffer | null> {
    try {
      const response = await fetch(url);
      if (!response.ok) return null;
      return await ctx.decodeAudioData(await response.arrayBuffer());
    } catch {
      // Reported through the load report's `failed`.
      return null;
    }
  }

  private startEffect(
    ctx: BaseAudioContext,
    channels: Channels,
    id: string,
    buffer: AudioBuffer,
    factor: number,
    at: number,
  ): AudioBufferSourceNode {
    const source = ctx.createBufferSource();
    source.buffer = buffer;
    const jitter = numberOr(this.definitions.get(id)?.pitchJitter, 0);
    if (jitter > 0) source.playbackRate.value = 1 + (this.random() * 2 - 1) * jitter;
    const gain = ctx.createGain();
    gain.gain.value = (this.soundVolumes.get(id) ?? 1) * numberOr(factor, 1);
    source.connect(gain).connect(channels.se);
    source.onended = () => gain.disconnect();
    source.start(at);
    return source;
  }

  private applyGains(): void {
    if (!this.channels) return;
    const { master, se, amb } = this.channels;
    master.gain.value = this.mutedAll ? 0 : this.volumes.master;
    se.gain.value = this.muted.se ? 0 : this.volumes.se;
    amb.gain.value = this.muted.amb ? 0 : this.volumes.amb;
  }
}
