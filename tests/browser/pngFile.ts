// Minimal PNG writer for test fixtures: 8-bit RGBA, no filtering, optional extra chunks before the data.
import { deflateSync } from "node:zlib";
import { pngChunk } from "../../tools/sample-media/pngEncode";

export interface PngChunk {
  type: string;
  data: Buffer;
}

/** `pixels` holds width × height RGBA quadruples, row by row from the top. */
export function encodePng(width: number, height: number, pixels: readonly number[], extra: PngChunk[] = []): Buffer {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 6, 0, 0, 0], 8);
  const rows = Buffer.alloc(height * (1 + width * 4));
  for (let y = 0; y < height; y++) {
    const row = y * (1 + width * 4);
    rows.set(pixels.slice(y * width * 4, (y + 1) * width * 4), row + 1);
  }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    pngChunk("IHDR", header),
    ...extra.map(({ type, data }) => pngChunk(type, data)),
    pngChunk("IDAT", deflateSync(rows)),
    pngChunk("IEND", Buffer.alloc(0)),
  ]);
}

/** A gAMA chunk: the file claims this gamma, which a colour-converting decoder would apply. */
export function gammaChunk(gamma: number): PngChunk {
  const data = Buffer.alloc(4);
  data.writeUInt32BE(Math.round(gamma * 100000));
  return { type: "gAMA", data };
}
