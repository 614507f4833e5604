// PNG writer for the generated pictures. Each row takes whichever of the five filters leaves the smallest
// residuals, and the data is deflated at the highest level: the flat shapes and gentle gradients of the
// sample then cost little, and the same pixels always give the same bytes.
import { crc32, deflateSync } from "node:zlib";

const SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const COLOR_RGB = 2;
const COLOR_RGBA = 6;

/** One PNG chunk: length, type, data and the CRC of type and data. */
export function pngChunk(type: string, data: Buffer): Buffer {
  const typed = Buffer.concat([Buffer.from(type, "latin1"), data]);
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(typed));
  return Buffer.concat([length, typed, crc]);
}

function paeth(left: number, up: number, upLeft: number): number {
  const estimate = left + up - upLeft;
  const toLeft = Math.abs(estimate - left);
  const toUp = Math.abs(estimate - up);
  const toUpLeft = Math.abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return left;
  return toUp <= toUpLeft ? up : upLeft;
}

/** Writes `row` filtered by `filter` into `out` (one filter byte, then the row) and returns its cost. */
function filterRow(filter: number, row: Buffer, previous: Buffer, bpp: number, out: Buffer): number {
  out[0] = filter;
  let cost = 0;
  for (let i = 0; i < row.length; i++) {
    const left = i >= bpp ? row[i - bpp]! : 0;
    const up = previous[i]!;
    const upLeft = i >= bpp ? previous[i - bpp]! : 0;
    let predicted = 0;
    switch (filter) {
      case 0: predicted = 0; break;
      case 1: predicted = left; break;
      case 2: predicted = up; break;
      case 3: predicted = (left + up) >> 1; break;
      case 4: predicted = paeth(left, up, upLeft); break;
    }
    const value = (row[i]! - predicted) & 0xff;
    out[i + 1] = value;
    cost += value < 128 ? value : 256 - value;
  }
  return cost;
}

/**
 * `rgba` holds width × height straight-alpha RGBA quadruples, row by row from the top. An `opaque`
 * picture is written without its alpha channel, which must then be 255 everywhere.
 */
export function encodePng(width: number, height: number, rgba: Uint8Array, opaque: boolean): Buffer {
  if (rgba.length !== width * height * 4) throw new Error(`画素数が ${width}×${height} と合いません`);
  const bpp = opaque ? 3 : 4;
  const stride = width * bpp;
  const filtered = Buffer.alloc(height * (stride + 1));
  let previous = Buffer.alloc(stride);
  const trial = Buffer.alloc(stride + 1);
  for (let y = 0; y < height; y++) {
    const row = Buffer.alloc(stride);
    for (let x = 0; x < width; x++) {
      const source = (y * width + x) * 4;
      if (opaque && rgba[source + 3] !== 255) throw new Error(`不透明のはずの画像に透明な画素があります (${x}, ${y})`);
      for (let c = 0; c < bpp; c++) row[x * bpp + c] = rgba[source + c]!;
    }
    let best = Infinity;
    const target = filtered.subarray(y * (stride + 1), (y + 1) * (stride + 1));
    for (let filter = 0; filter <= 4; filter++) {
      const cost = filterRow(filter, row, previous, bpp, trial);
      if (cost < best) {
        best = cost;
        trial.copy(target);
      }
    }
    previous = row;
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, opaque ? COLOR_RGB : COLOR_RGBA, 0, 0, 0], 8);
  return Buffer.concat([
    SIGNATURE,
    pngChunk("IHDR", header),
    pngChunk("IDAT", deflateSync(filtered, { level: 9, memLevel: 9 })),
    pngChunk("IEND", Buffer.alloc(0)),
  ]);
}
