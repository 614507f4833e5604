import { describe, expect, it } from "vitest";
import { seededRandom } from "../../../engine/sim/random";
import { seedOf } from "../seedOf";
import { LOOP_SECONDS } from "./ambience";
import { peakOf, setLevel } from "./loudness";
import { SOUND_RECIPES } from "./sounds";
import { encodeWav } from "./wavEncode";

const made = Object.entries(SOUND_RECIPES).map(([id, recipe]) => {
  const samples = setLevel(recipe.make(seededRandom(seedOf(id))), recipe.targetDb, recipe.measure);
  return { id, recipe, samples };
});

describe("the sample's sounds", () => {
  it.each(made)("$id peaks at −1 dBFS or below once written as 16-bit samples", ({ recipe, samples }) => {
    const wav = encodeWav(samples, recipe.sampleRate);
    let peak = 0;
    for (let offset = 44; offset < wav.length; offset += 2) peak = Math.max(peak, Math.abs(wav.readInt16LE(offset)));
    expect(peak / 32767).toBeLessThanOrEqual(10 ** (-1 / 20));
    expect(peakOf(samples)).toBeGreaterThan(0.05);
  });

  const loops = made.filter(({ id }) => id.startsWith("amb_"));

  it.each(loops)("$id lasts the loop length and its end flows into its start", ({ recipe, samples }) => {
    expect(samples.length).toBe(LOOP_SECONDS * recipe.sampleRate);
    // Played round, the step from the last sample to the first is no bigger than the sound's own steps
    // beside it (with some room: a crackle may happen to ring across the seam).
    const at = (i: number): number => samples[(i + samples.length) % samples.length]!;
    const step = (i: number): number => Math.abs(at(i) - at(i - 1));
    const nearby = Math.max(...Array.from({ length: 64 }, (_, k) => (k < 32 ? step(-32 + k) : step(k - 31))));
    expect(step(0)).toBeLessThanOrEqual(1.5 * nearby);
  });
});
