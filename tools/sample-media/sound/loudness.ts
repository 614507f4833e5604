// Level setting: each sound is brought to a loudness for its kind, measured the same way for all, and
// then lowered further if that would push a peak over the ceiling.
import { SAMPLE_RATE } from "./dsp";

/** About −1.5 dBFS: "at most about −1 dBFS" with room for the rounding to 16 bits. */
const PEAK_CEILING = 10 ** (-1.5 / 20);

function decibels(value: number): number {
  return 20 * Math.log10(Math.max(value, 1e-9));
}

/** Loudness of the loudest 50 ms: a short effect is heard by its body, not by its average with silence. */
export function loudestWindowDb(samples: Float32Array): number {
  const window = Math.round(0.05 * SAMPLE_RATE);
  let sum = 0;
  let loudest = 0;
  for (let i = 0; i < samples.length; i++) {
    sum += samples[i]! ** 2;
    if (i >= window) sum -= samples[i - window]! ** 2;
    loudest = Math.max(loudest, sum);
  }
  return decibels(Math.sqrt(loudest / Math.min(window, samples.length)));
}

export function averageDb(samples: Float32Array): number {
  let sum = 0;
  for (const sample of samples) sum += sample ** 2;
  return decibels(Math.sqrt(sum / samples.length));
}

export function peakOf(samples: Float32Array): number {
  let peak = 0;
  for (const sample of samples) peak = Math.max(peak, Math.abs(sample));
  return peak;
}

/** Scales `samples` in place so that `measure` gives `targetDb`, or less when a peak would pass the ceiling. */
export function setLevel(samples: Float32Array, targetDb: number, measure: (samples: Float32Array) => number): Float32Array {
  const gain = Math.min(10 ** ((targetDb - measure(samples)) / 20), PEAK_CEILING / peakOf(samples));
  for (let i = 0; i < samples.length; i++) samples[i]! *= gain;
  return samples;
}
