// The three ambience loops. Each is exactly LOOP_SECONDS long and seamless: steady tones complete a
// whole number of cycles, slow swells are periodic in the loop, noise is filtered round the loop, and
// events near the end spill over into its start.
import type { RandomSource } from "../../../engine/sim/random";
import { between } from "../between";
import { biquad, buffer, mixInto, shape, sweep, tick, whiteNoise } from "./dsp";

export const LOOP_SECONDS = 8;

/** A frequency rounded to a whole number of cycles per loop. */
function looped(hz: number): number {
  return Math.round(hz * LOOP_SECONDS) / LOOP_SECONDS;
}

/** A slow periodic swell between `low` and 1, completing `cycles` rounds in the loop. */
function swell(cycles: number, low: number, phase: number): (t: number) => number {
  return (t) => low + (1 - low) * (0.5 + 0.5 * Math.sin((2 * Math.PI * cycles * t) / LOOP_SECONDS + phase));
}

function loopNoise(random: RandomSource, kind: "lowpass" | "highpass" | "bandpass", frequency: number, q: number): Float32Array {
  return biquad(whiteNoise(buffer(LOOP_SECONDS).length, random), kind, frequency, q, true);
}

/** A small bird far off: a few quick chirps, each a rising-falling whistle with a trill. */
function birdCall(random: RandomSource): Float32Array {
  const chirps = 2 + Math.floor(random() * 3);
  const gap = between(random, 0.09, 0.16);
  const call = buffer(chirps * gap + 0.2);
  const base = between(random, 2300, 3000);
  for (let i = 0; i < chirps; i++) {
    const length = between(random, 0.06, 0.11);
    const chirp = sweep(length, (t) => base * (1 + 0.35 * Math.sin((Math.PI * t) / length)) + 180 * Math.sin(2 * Math.PI * 32 * t));
    mixInto(call, shape(chirp, (t) => Math.sin((Math.PI * t) / length) ** 2), i * gap, between(random, 0.6, 1));
  }
  return call;
}

export function workshopAmbience(random: RandomSource): Float32Array {
  const out = loopNoise(random, "lowpass", 380, 0.7);
  mixInto(out, loopNoise(random, "bandpass", 1200, 0.6), 0, 0.08);
  for (const at of [0.6, 2.3, 3.1, 5.2, 7.4]) mixInto(out, birdCall(random), at + between(random, -0.2, 0.2), 0.05, true);
  return out;
}

export function wheelAmbience(random: RandomSource): Float32Array {
  const out = buffer(LOOP_SECONDS);
  // The motor's hum and its harmonics, throbbing slightly with each turn of the wheel (1.5 a second).
  const turn = swell(12, 0.8, 0);
  for (const [hz, level] of [[100, 1], [200, 0.45], [300, 0.2], [50, 0.35]] as const) {
    mixInto(out, shape(sweep(LOOP_SECONDS, () => looped(hz), random() * Math.PI * 2), turn), 0, level * 0.35);
  }
  // The soft swish of wet clay under the hands, once a turn.
  mixInto(out, shape(loopNoise(random, "bandpass", 900, 0.7), (t) => swell(12, 0, Math.PI)(t) ** 2), 0, 0.4);
  mixInto(out, loopNoise(random, "lowpass", 120, 0.7), 0, 0.6);
  return out;
}

export function kilnAmbience(random: RandomSource): Float32Array {
  const roar = shape(loopNoise(random, "lowpass", 220, 0.7), (t) => swell(2, 0.6, 0)(t) * swell(5, 0.75, 1.3)(t));
  const out = new Float32Array(roar);
  mixInto(out, shape(loopNoise(random, "bandpass", 650, 0.8), swell(11, 0.5, 2.1)), 0, 0.35);
  for (let i = 0; i < 70; i++) {
    const pop = random() < 0.15;
    mixInto(out, tick(random, 0.03, between(random, 1500, 4500), 2.5, between(random, 0.002, 0.006)), between(random, 0, LOOP_SECONDS), (pop ? 1.2 : 0.4) * between(random, 0.4, 1), true);
  }
  return out;
}
