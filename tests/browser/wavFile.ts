import { encodeWav } from "../../tools/sample-media/sound/wavEncode";

/** `seconds` of one constant level (−1..1): after mixing, each sound is recognisable by its level. */
export function constantWav(sampleRate: number, seconds: number, level: number): Buffer {
  return encodeWav(new Float32Array(Math.round(sampleRate * seconds)).fill(level), sampleRate);
}
