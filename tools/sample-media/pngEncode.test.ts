import { inflateSync } from "node:zlib";
import { describe, expect, it } from "vitest";
import { encodePng } from "./pngEncode";

/** PNG's Paeth predictor, written out here apart from the encoder's. */
function paethPredictor(a: number, b: number, c: number): number {
  const p = a + b - c;
  const [pa, pb, pc] = [Math.abs(p - a), Math.abs(p - b), Math.abs(p - c)];
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

/** Undoes the row filters of an 8-bit PNG, the way every decoder does. */
function decodePixels(png: Buffer): { width: number; height: number; channels: number; pixels: Buffer } {
  const width = png.readUInt32BE(16);
  const height = png.readUInt32BE(20);
  const channels = png[25] === 6 ? 4 : 3;
  const idat: Buffer[] = [];
  for (let offset = 8; offset < png.length; ) {
    const length = png.readUInt32BE(offset);
    if (png.toString("latin1", offset + 4, offset + 8) === "IDAT") idat.push(png.subarray(offset + 8, offset + 8 + length));
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)]!;
    for (let i = 0; i < stride; i++) {
      const left = i >= channels ? pixels[y * stride + i - channels]! : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + i]! : 0;
      const upLeft = y > 0 && i >= channels ? pixels[(y - 1) * stride + i - channels]! : 0;
      const predicted = [0, left, up, (left + up) >> 1, paethPredictor(left, up, upLeft)][filter]!;
      pixels[y * stride + i] = (raw[y * (stride + 1) + 1 + i]! + predicted) & 0xff;
    }
  }
  return { width, height, channels, pixels };
}

/** Gradients, edges and noise, so that every row filter wins somewhere. */
function testPicture(width: number, height: number, opaque: boolean): Uint8Array {
  const rgba = new Uint8Array(width * height * 4);
  let state = 7;
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      state = (state * 1103515245 + 12345) >>> 0;
      const i = (y * width + x) * 4;
      rgba[i] = (x * 9) & 0xff;
      rgba[i + 1] = (y * 13 + x) & 0xff;
      rgba[i + 2] = y % 5 === 0 ? state >>> 24 : x > width / 2 ? 200 : 30;
      rgba[i + 3] = opaque ? 255 : (x * y) & 0xff;
    }
  }
  return rgba;
}

describe("encodePng", () => {
  it.each([
    ["with alpha", false, 4],
    ["opaque, without the alpha channel", true, 3],
  ] as const)("gives back the same pixels when decoded, %s", (_, opaque, channels) => {
    const rgba = testPicture(37, 23, opaque);
    const decoded = decodePixels(encodePng(37, 23, rgba, opaque));
    expect([decoded.width, decoded.height, decoded.channels]).toEqual([37, 23, channels]);
    const expected = Buffer.from(rgba.filter((_, i) => channels === 4 || i % 4 !== 3));
    expect(decoded.pixels.equals(expected)).toBe(true);
  });

  it("refuses an opaque picture that has a transparent pixel", () => {
    const rgba = testPicture(4, 4, true);
    rgba[4 * 5 + 3] = 254;
    expect(() => encodePng(4, 4, rgba, true)).toThrow("不透明のはずの画像に透明な画素があります (1, 1)");
  });
});
