// The studio's sound preview: one audio graph (gain → analyser → output) shared by every fader, one
// looping file at a time, decoded files kept by path.

import { resolveAssetUrl } from "../../engine/content/assetSource";
import { refusalReason } from "../../engine/content/refusalReason";

export const NO_AUDIO = "この環境では音を鳴らせません";

interface Playing {
  path: string;
  source: AudioBufferSourceNode;
}

type Listener = () => void;

class PreviewSound {
  private context: AudioContext | null = null;
  private gain: GainNode | null = null;
  private analyserNode: AnalyserNode | null = null;
  private readonly decoded = new Map<string, Promise<AudioBuffer>>();
  private playing: Playing | null = null;
  private readonly listeners = new Set<Listener>();

  get playingPath(): string | null {
    return this.playing?.path ?? null;
  }

  get analyser(): AnalyserNode | null {
    return this.analyserNode;
  }

  subscribe(listener: Listener): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  /** Starts `path` looped at `gain`, stopping whatever played; fails with the message to show. */
  async play(path: string, gain: number): Promise<void> {
    this.stop();
    const context = this.graph();
    const buffer = await this.load(context, path);
    await context.resume();
    const source = context.createBufferSource();
    source.buffer = buffer;
    source.loop = true;
    source.connect(this.gain!);
    this.gain!.gain.value = gain;
    source.start();
    this.playing = { path, source };
    this.changed();
  }

  stop(): void {
    if (!this.playing) return;
    this.playing.source.stop();
    this.playing.source.disconnect();
    this.playing = null;
    this.changed();
  }

  /** A fader moved while its own file plays: heard at once. */
  setGain(path: string, gain: number): void {
    if (this.playing?.path === path && this.gain) this.gain.gain.value = gain;
  }

  private graph(): AudioContext {
    if (this.context) return this.context;
    if (typeof AudioContext === "undefined") throw new Error(NO_AUDIO);
    const context = new AudioContext();
    const gain = context.createGain();
    const analyser = context.createAnalyser();
    analyser.fftSize = 1024;
    gain.connect(analyser);
    analyser.connect(context.destination);
    this.context = context;
    this.gain = gain;
    this.analyserNode = analyser;
    return context;
  }

  private load(context: AudioContext, path: string): Promise<AudioBuffer> {
    let buffer = this.decoded.get(path);
    if (!buffer) {
      buffer = fetch(resolveAssetUrl(path)).then(async (response) => {
        if (!response.ok) throw new Error(`読み込めません${await refusalReason(response)}`);
        return context.decodeAudioData(await response.arrayBuffer());
      });
      // A failed load is tried again next time (the file may have been put in place meanwhile).
      buffer.catch(() => this.decoded.delete(path));
      this.decoded.set(path, buffer);
    }
    return buffer;
  }

  private changed(): void {
    for (const listener of this.listeners) listener();
  }
}

export const previewSound = new PreviewSound();
