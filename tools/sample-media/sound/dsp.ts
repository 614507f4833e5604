// Building blocks of the synthesised sounds: a sample buffer with time helpers, filters, noise and
// decaying partials. Everything is plain arithmetic on Float32Arrays, seeded where it is random.
import type { RandomSource } from "../../../engine/sim/random";

export const SAMPLE_RATE = 22050;

export function buffer(seconds: number): Float32Array {
  return new Float32Array(Math.round(seconds * SAMPLE_RATE));
}

export function whiteNoise(length: number, random: RandomSource): Float32Array {
  const noise = new Float32Array(length);
  for (let i = 0; i < length; i++) noise[i] = random() * 2 - 1;
  return noise;
}

export type FilterKind = "lowpass" | "highpass" | "bandpass";

/**
 * A second-order filter (the usual audio-cookbook biquad). `frequency` may change over time; the
 * coefficients then follow it every 32 samples. A `circular` pass runs the signal through twice and
 * keeps the second run, so a loop's end flows into its start without a seam.
 */
export function biquad(input: Float32Array, kind: FilterKind, frequency: number | ((t: number) => number), q: number, circular = false): Float32Array {
  const output = new Float32Array(input.length);
  let b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  const tune = (hz: number): void => {
    const w = (2 * Math.PI * Math.min(hz, SAMPLE_RATE * 0.45)) / SAMPLE_RATE;
    const alpha = Math.sin(w) / (2 * q);
    const cos = Math.cos(w);
    const a0 = 1 + alpha;
    switch (kind) {
      case "lowpass": b0 = (1 - cos) / 2; b1 = 1 - cos; b2 = (1 - cos) / 2; break;
      case "highpass": b0 = (1 + cos) / 2; b1 = -(1 + cos); b2 = (1 + cos) / 2; break;
      case "bandpass": b0 = alpha; b1 = 0; b2 = -alpha; break;
    }
    b0 /= a0; b1 /= a0; b2 /= a0;
    a1 = (-2 * cos) / a0;
    a2 = (1 - alpha) / a0;
  };
  let x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (let pass = circular ? 0 : 1; pass < 2; pass++) {
    for (let i = 0; i < input.length; i++) {
      if (i % 32 === 0) tune(typeof frequency === "number" ? frequency : frequency(i / SAMPLE_RATE));
      const x = input[i]!;
      const y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
      x2 = x1; x1 = x; y2 = y1; y1 = y;
      output[i] = y;
    }
  }
  return output;
}

/** Adds `source` × gain into `target` starting at `at` seconds; on a loop it wraps round the end. */
export function mixInto(target: Float32Array, source: Float32Array, at = 0, gain = 1, wrap = false): void {
  const start = Math.round(at * SAMPLE_RATE);
  for (let i = 0; i < source.length; i++) {
    const index = start + i;
    if (wrap) target[((index % target.length) + target.length) % target.length]! += source[i]! * gain;
    else if (index >= 0 && index < target.length) target[index]! += source[i]! * gain;
  }
}

/** Multiplies every sample by the envelope at its time. */
export function shape(samples: Float32Array, envelope: (t: number) => number): Float32Array {
  for (let i = 0; i < samples.length; i++) samples[i]! *= envelope(i / SAMPLE_RATE);
  return samples;
}

/** Rises over `attack` seconds and then falls away with time constant `decay`. */
export function strike(attack: number, decay: number): (t: number) => number {
  return (t) => (t < attack ? t / attack : Math.exp(-(t - attack) / decay));
}

/** A sine whose frequency follows `frequency` (Hz at time t), so sweeps stay smooth. */
export function sweep(seconds: number, frequency: (t: number) => number, phase = 0): Float32Array {
  const samples = buffer(seconds);
  let angle = phase;
  for (let i = 0; i < samples.length; i++) {
    samples[i] = Math.sin(angle);
    angle += (2 * Math.PI * frequency(i / SAMPLE_RATE)) / SAMPLE_RATE;
  }
  return samples;
}

/** A struck object: partials of the given frequencies, levels and decay times, all from one strike. */
export function ring(seconds: number, partials: readonly (readonly [number, number, number])[], attack = 0.002): Float32Array {
  const samples = buffer(seconds);
  for (const [frequency, level, decay] of partials) {
    const envelope = strike(attack, decay);
    for (let i = 0; i < samples.length; i++) {
      const t = i / SAMPLE_RATE;
      samples[i]! += Math.sin(2 * Math.PI * frequency * t) * level * envelope(t);
    }
  }
  return samples;
}

/** A burst of noise through a band, decaying: the basic tick of crackles, taps and clinks. */
export function tick(random: RandomSource, seconds: number, centre: number, q: number, decay: number): Float32Array {
  return shape(biquad(whiteNoise(Math.round(seconds * SAMPLE_RATE), random), "bandpass", centre, q), strike(0.0005, decay));
}

/** A short fade at the very end, so no sound stops on a click. */
export function fadeOut(samples: Float32Array, seconds = 0.008): Float32Array {
  const length = Math.min(samples.length, Math.round(seconds * SAMPLE_RATE));
  for (let i = 0; i < length; i++) samples[samples.length - 1 - i]! *= i / length;
  return samples;
}

/**
 * Every other sample of a loop after a steep low-pass below the new Nyquist frequency (two Butterworth
 * stages), filtered round the loop so the seam stays closed.
 */
export function halfRateLoop(samples: Float32Array): Float32Array {
  const cutoff = SAMPLE_RATE * 0.21;
  const filtered = biquad(biquad(samples, "lowpass", cutoff, 0.541, true), "lowpass", cutoff, 1.307, true);
  const half = new Float32Array(Math.floor(samples.length / 2));
  for (let i = 0; i < half.length; i++) half[i] = filtered[i * 2]!;
  return half;
}
