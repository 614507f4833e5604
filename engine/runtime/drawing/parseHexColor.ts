/** A colour on the GPU: red, green and blue as 0..1. */
export type Rgb = readonly [r: number, g: number, b: number];

/** What a fill colour that does not parse is painted in. */
const FALLBACK: Rgb = [0.28, 0.74, 0.78];

const HEX6 = /^#?([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i;

/** A fill colour of a document: six hexadecimal digits, the number sign optional. */
export function parseHexColor(value: unknown): Rgb {
  const match = typeof value === "string" ? HEX6.exec(value) : null;
  if (!match) return FALLBACK;
  return [parseInt(match[1]!, 16) / 255, parseInt(match[2]!, 16) / 255, parseInt(match[3]!, 16) / 255];
}
