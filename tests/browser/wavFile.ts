// Minimal WAV writer for test fixtures: mono 16-bit PCM.

/** `seconds` of one constant level (−1..1): after mixing, each sound is recognisable by its level. */
export function constantWav(sampleRate: number, seconds: number, level: number): Buffer {
  const frames = Math.round(sampleRate * seconds);
  const data = Buffer.alloc(frames * 2);
  const sample = Math.round(Math.max(-1, Math.min(1, level)) * 32767);
  for (let i = 0; i < frames; i++) data.writeInt16LE(sample, i * 2);
  const header = Buffer.alloc(44);
  header.write("RIFF", 0, "latin1");
  header.writeUInt32LE(36 + data.length, 4);
  header.write("WAVE", 8, "latin1");
  header.write("fmt ", 12, "latin1");
  header.writeUInt32LE(16, 16);
  header.writeUInt16LE(1, 20);
  header.writeUInt16LE(1, 22);
  header.writeUInt32LE(sampleRate, 24);
  header.writeUInt32LE(sampleRate * 2, 28);
  header.writeUInt16LE(2, 32);
  header.writeUInt16LE(16, 34);
  header.write("data", 36, "latin1");
  header.writeUInt32LE(data.length, 40);
  return Buffer.concat([header, data]);
}
