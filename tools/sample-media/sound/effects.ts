// The short sounds of the sample, one recipe each. Times are in seconds.
import type { RandomSource } from "../../../engine/sim/random";
import { between } from "../between";
import { biquad, buffer, fadeOut, mixInto, ring, shape, strike, sweep, tick, whiteNoise } from "./dsp";
import { synthesizeHum } from "./voice";

export function click(random: RandomSource): Float32Array {
  const out = ring(0.06, [[1900, 0.6, 0.006], [720, 0.45, 0.012], [3100, 0.2, 0.004]], 0.0008);
  mixInto(out, tick(random, 0.02, 3200, 1.2, 0.003), 0, 0.6);
  return fadeOut(out);
}

export function clay(random: RandomSource): Float32Array {
  const out = buffer(0.25);
  const body = biquad(biquad(whiteNoise(out.length, random), "lowpass", 1400, 0.7), "bandpass", (t) => 260 + 520 * Math.sin(Math.PI * Math.min(1, t / 0.2)) ** 2, 4);
  mixInto(out, shape(body, (t) => Math.exp(-((t - 0.07) ** 2) / 0.0018) + 0.7 * Math.exp(-((t - 0.17) ** 2) / 0.0012)), 0, 2.2);
  mixInto(out, shape(sweep(0.25, (t) => 95 - 120 * t), strike(0.004, 0.06)), 0, 0.5);
  for (const at of [0.05, 0.12, 0.19]) mixInto(out, shape(sweep(0.03, (t) => 320 + 9000 * t), strike(0.002, 0.01)), at + between(random, -0.01, 0.01), 0.25);
  return fadeOut(out);
}

export function water(random: RandomSource): Float32Array {
  const out = buffer(0.4);
  const hiss = biquad(whiteNoise(out.length, random), "bandpass", 2600, 0.8);
  mixInto(out, shape(hiss, (t) => Math.min(1, t / 0.05) * Math.exp(-Math.max(0, t - 0.18) / 0.08)), 0, 0.5);
  for (let i = 0; i < 14; i++) {
    const f0 = between(random, 900, 1900);
    const drop = shape(sweep(0.04, (t) => f0 * (1 + 18 * t)), strike(0.001, between(random, 0.008, 0.02)));
    mixInto(out, drop, between(random, 0.02, 0.34), between(random, 0.2, 0.5));
  }
  return fadeOut(out);
}

/** Dry crackling: sharp ticks, thickest at the start and thinning out. */
function crackle(random: RandomSource, out: Float32Array, from: number, to: number, count: number, gain: number): void {
  for (let i = 0; i < count; i++) {
    const at = from + (to - from) * random() ** 1.8;
    mixInto(out, tick(random, 0.02, between(random, 1800, 5200), 3, between(random, 0.002, 0.006)), at, gain * between(random, 0.3, 1));
  }
}

export function crack(random: RandomSource): Float32Array {
  const out = buffer(0.3);
  mixInto(out, tick(random, 0.05, 2400, 1.5, 0.012), 0, 1.6);
  crackle(random, out, 0.01, 0.28, 26, 1);
  return fadeOut(out);
}

export function brush(random: RandomSource): Float32Array {
  const out = biquad(whiteNoise(buffer(0.25).length, random), "bandpass", (t) => 1800 + 7000 * t, 1.1);
  return fadeOut(shape(out, (t) => Math.sin((Math.PI * t) / 0.25) ** 1.5));
}

export function dip(random: RandomSource): Float32Array {
  const out = buffer(0.2);
  mixInto(out, shape(sweep(0.08, () => 180), strike(0.002, 0.025)), 0, 0.5);
  mixInto(out, tick(random, 0.03, 900, 1, 0.008), 0, 0.4);
  mixInto(out, shape(sweep(0.09, (t) => 350 + 18000 * t), strike(0.003, 0.03)), 0.02, 0.6);
  mixInto(out, shape(sweep(0.07, (t) => 500 + 16000 * t), strike(0.003, 0.02)), 0.11, 0.3);
  return fadeOut(out);
}

export function stamp(random: RandomSource): Float32Array {
  const out = buffer(0.2);
  mixInto(out, shape(sweep(0.2, (t) => 110 - 275 * t), strike(0.002, 0.06)), 0, 0.9);
  mixInto(out, shape(biquad(whiteNoise(out.length, random), "lowpass", 400, 0.7), strike(0.001, 0.025)), 0, 1.2);
  mixInto(out, ring(0.06, [[320, 0.3, 0.015]]), 0, 1);
  return fadeOut(out);
}

export function fire(random: RandomSource): Float32Array {
  const out = buffer(0.6);
  mixInto(out, shape(sweep(0.2, (t) => 75 - 150 * t), strike(0.003, 0.09)), 0, 0.8);
  mixInto(out, shape(biquad(whiteNoise(out.length, random), "lowpass", 300, 0.7), strike(0.002, 0.06)), 0, 1);
  mixInto(out, ring(0.1, [[240, 0.4, 0.04], [410, 0.25, 0.03]]), 0, 1);
  const whoosh = biquad(whiteNoise(out.length, random), "lowpass", 900, 0.7);
  mixInto(out, shape(whoosh, (t) => (t < 0.08 ? 0 : Math.min(1, (t - 0.08) / 0.17)) * Math.exp(-Math.max(0, t - 0.25) / 0.15)), 0, 0.35);
  crackle(random, out, 0.08, 0.58, 40, 0.7);
  return fadeOut(out);
}

export function bellows(random: RandomSource): Float32Array {
  const length = buffer(0.4).length;
  const air = biquad(whiteNoise(length, random), "bandpass", (t) => 500 + 900 * Math.sin(Math.PI * Math.min(1, t / 0.3)), 0.7);
  const out = shape(air, (t) => Math.min(1, t / 0.08) * Math.exp(-Math.max(0, t - 0.12) / 0.1));
  mixInto(out, shape(biquad(whiteNoise(length, random), "lowpass", 150, 0.7), (t) => Math.min(1, t / 0.06) * Math.exp(-t / 0.15)), 0, 1.5);
  return fadeOut(out);
}

export function kilnOpen(random: RandomSource): Float32Array {
  const out = buffer(0.8);
  // Stick-slip: the door catches and jerks along at an uneven 30-odd times a second.
  for (let at = 0.02; at < 0.62; at += between(random, 0.02, 0.035)) {
    mixInto(out, tick(random, 0.05, between(random, 170, 260), 6, between(random, 0.008, 0.015)), at, between(random, 0.5, 1));
  }
  mixInto(out, shape(biquad(whiteNoise(out.length, random), "lowpass", 200, 0.7), (t) => (t < 0.62 ? Math.min(1, t / 0.05) : 0)), 0, 0.6);
  mixInto(out, shape(sweep(0.18, (t) => 90 - 160 * t), strike(0.002, 0.08)), 0.64, 1.2);
  mixInto(out, tick(random, 0.1, 400, 1, 0.03), 0.64, 1.5);
  return fadeOut(out);
}

export function chime(): Float32Array {
  const out = buffer(0.9);
  const bell = (frequency: number): Float32Array =>
    ring(0.8, [[frequency, 1, 0.45], [frequency * 2.0, 0.35, 0.28], [frequency * 2.76, 0.22, 0.18], [frequency * 4.07, 0.1, 0.1]]);
  mixInto(out, bell(1318.5), 0, 1);
  mixInto(out, bell(1661.2), 0.11, 0.9);
  return fadeOut(shape(out, (t) => Math.min(1, (0.9 - t) / 0.15)), 0.02);
}

export function shatter(random: RandomSource): Float32Array {
  const out = buffer(0.7);
  mixInto(out, tick(random, 0.06, 3000, 0.8, 0.015), 0, 2);
  mixInto(out, ring(0.4, [[2300, 0.4, 0.2], [3480, 0.3, 0.14], [5100, 0.2, 0.1], [6700, 0.1, 0.08]]), 0, 1);
  mixInto(out, shape(sweep(0.15, () => 120), strike(0.002, 0.05)), 0, 0.6);
  for (let i = 0; i < 9; i++) {
    const at = between(random, 0.09, 0.62);
    const f = between(random, 2500, 6000);
    mixInto(out, ring(0.08, [[f, 0.5, between(random, 0.02, 0.045)], [f * 1.47, 0.3, 0.02]]), at, 1 - at);
  }
  return fadeOut(out);
}

export function humShort(random: RandomSource): Float32Array {
  return fadeOut(synthesizeHum({
    seconds: 0.4,
    parts: [{ phoneme: "u", at: 0 }, { phoneme: "m", at: 0.17 }],
    pitch: (t) => 125 - 38 * t,
    level: (t) => Math.min(1, t / 0.04) * Math.min(1, (0.4 - t) / 0.1),
  }, random));
}

export function humDoubtful(random: RandomSource): Float32Array {
  return fadeOut(synthesizeHum({
    seconds: 0.5,
    parts: [{ phoneme: "u", at: 0 }, { phoneme: "m", at: 0.32 }],
    pitch: (t) => (t < 0.2 ? 105 - 35 * t : t < 0.28 ? 98 + 50 * (t - 0.2) : 102 - 63 * (t - 0.28)),
    // Two "u"s: the voice dips between them.
    level: (t) => Math.min(1, t / 0.05) * (1 - 0.55 * Math.exp(-((t - 0.16) ** 2) / 0.0006)) * Math.min(1, (0.5 - t) / 0.12),
  }, random));
}

export function humQuestion(random: RandomSource): Float32Array {
  return fadeOut(synthesizeHum({
    seconds: 0.4,
    parts: [{ phoneme: "h", at: 0 }, { phoneme: "o", at: 0.05 }, { phoneme: "u", at: 0.2 }],
    pitch: (t) => 115 + 75 * Math.max(0, (t - 0.12) / 0.28) ** 1.5,
    level: (t) => Math.min(1, t / 0.03) * Math.min(1, (0.4 - t) / 0.08),
  }, random));
}
