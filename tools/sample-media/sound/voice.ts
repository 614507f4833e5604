// The potter's hums: a voiced source (harmonics falling off like a voice, with a slight waver) shaped
// by formant bands that glide from sound to sound, and breath for an "h".
import type { RandomSource } from "../../../engine/sim/random";
import { biquad, buffer, SAMPLE_RATE, whiteNoise } from "./dsp";

/** Formant frequencies and levels of the sounds the hums are made of. */
const PHONEMES = {
  u: [[320, 1], [800, 0.5], [2300, 0.12]],
  o: [[500, 1], [850, 0.6], [2500, 0.15]],
  m: [[260, 1], [1000, 0.08], [2200, 0.03]],
  h: [[600, 0.6], [1200, 0.5], [2500, 0.3]],
} as const;

export type Phoneme = keyof typeof PHONEMES;

export interface HumPart {
  phoneme: Phoneme;
  /** Start time of the part in seconds; the formants glide into it over 60 ms. */
  at: number;
}

export interface Hum {
  seconds: number;
  parts: HumPart[];
  /** Pitch in Hz over time. */
  pitch: (t: number) => number;
  /** Loudness over time, 0..1. */
  level: (t: number) => number;
}

function phonemeAt(parts: readonly HumPart[], t: number): { from: Phoneme; to: Phoneme; blend: number } {
  let index = 0;
  while (index < parts.length - 1 && t >= parts[index + 1]!.at) index++;
  const current = parts[index]!;
  const previous = parts[Math.max(0, index - 1)]!;
  return { from: previous.phoneme, to: current.phoneme, blend: index === 0 ? 1 : Math.min(1, (t - current.at) / 0.06) };
}

export function synthesizeHum(hum: Hum, random: RandomSource): Float32Array {
  const source = buffer(hum.seconds);
  let phase = 0;
  const wobble = random() * Math.PI * 2;
  for (let i = 0; i < source.length; i++) {
    const t = i / SAMPLE_RATE;
    const f0 = hum.pitch(t) * (1 + 0.012 * Math.sin(2 * Math.PI * 5.2 * t + wobble));
    phase += f0 / SAMPLE_RATE;
    let value = 0;
    for (let k = 1; k * f0 < SAMPLE_RATE * 0.42; k++) value += Math.sin(2 * Math.PI * k * phase) / k ** 1.1;
    source[i] = value;
  }
  const breath = whiteNoise(source.length, random);
  const output = buffer(hum.seconds);
  for (let formant = 0; formant < 3; formant++) {
    const frequency = (t: number): number => {
      const { from, to, blend } = phonemeAt(hum.parts, t);
      return PHONEMES[from][formant]![0] * (1 - blend) + PHONEMES[to][formant]![0] * blend;
    };
    const voiced = biquad(source, "bandpass", frequency, 6);
    const breathy = biquad(breath, "bandpass", frequency, 3);
    for (let i = 0; i < output.length; i++) {
      const t = i / SAMPLE_RATE;
      const { from, to, blend } = phonemeAt(hum.parts, t);
      const weight = (phoneme: Phoneme): number => PHONEMES[phoneme][formant]![1];
      const level = weight(from) * (1 - blend) + weight(to) * blend;
      // An "h" is breath alone; every other sound is voice with a little breath in it.
      const aspiration = (from === "h" ? 1 - blend : 0) + (to === "h" ? blend : 0);
      output[i]! += level * ((1 - aspiration) * voiced[i]! + (0.15 + aspiration * 2.5) * breathy[i]!);
    }
  }
  for (let i = 0; i < output.length; i++) output[i]! *= hum.level(i / SAMPLE_RATE);
  return output;
}
