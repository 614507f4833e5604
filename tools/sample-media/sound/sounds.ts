// Which recipe makes which of the project's sounds, and how loud each kind is set. The file paths come
// from the project's sound list; a listed sound without a recipe stops the tool.
import type { RandomSource } from "../../../engine/sim/random";
import { kilnAmbience, wheelAmbience, workshopAmbience } from "./ambience";
import { bellows, brush, chime, clay, click, crack, dip, fire, humDoubtful, humQuestion, humShort, kilnOpen, shatter, stamp, water } from "./effects";
import { halfRateLoop, SAMPLE_RATE } from "./dsp";
import { averageDb, loudestWindowDb } from "./loudness";

export interface SoundRecipe {
  make: (random: RandomSource) => Float32Array;
  sampleRate: number;
  /** Target loudness in dBFS, by `measure`. */
  targetDb: number;
  measure: (samples: Float32Array) => number;
}

const effect = (make: SoundRecipe["make"], targetDb = -16): SoundRecipe => ({ make, sampleRate: SAMPLE_RATE, targetDb, measure: loudestWindowDb });
// Ambience runs under everything else, so it is set well below the effects, by its average. Nothing in
// it needs more than 5 kHz, so the loops, by far the longest files, are kept at half the rate.
const ambience = (make: SoundRecipe["make"], targetDb: number): SoundRecipe => ({
  make: (random) => halfRateLoop(make(random)),
  sampleRate: SAMPLE_RATE / 2,
  targetDb,
  measure: averageDb,
});

export const SOUND_RECIPES: Record<string, SoundRecipe> = {
  se_click: effect(click, -18),
  se_clay: effect(clay),
  se_water: effect(water),
  se_crack: effect(crack),
  se_brush: effect(brush, -18),
  se_dip: effect(dip),
  se_stamp: effect(stamp),
  se_fire: effect(fire),
  se_bellows: effect(bellows),
  se_open: effect(kilnOpen),
  se_chime: effect(chime, -17),
  se_break: effect(shatter),
  se_hm1: effect(humShort, -17),
  se_hm2: effect(humDoubtful, -17),
  se_hm3: effect(humQuestion, -17),
  amb_workshop: ambience(workshopAmbience, -34),
  amb_wheel: ambience(wheelAmbience, -27),
  amb_kiln: ambience(kilnAmbience, -25),
};
