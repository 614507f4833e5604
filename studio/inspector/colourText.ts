// Colours as documents hold them: "#" and six hexadecimal digits, and for text also "rgba(r,g,b,a)".

const HEX6 = /^#[0-9a-fA-F]{6}$/;
const NUMBER = String.raw`\s*-?\d+(?:\.\d+)?%?\s*`;
const RGB = new RegExp(String.raw`^rgba?\(${NUMBER},${NUMBER},${NUMBER}(?:,${NUMBER})?\)$`, "i");

export function isHexColour(text: string): boolean {
  return HEX6.test(text);
}

/** Whether the drawing code can read `text` as a colour. */
export function isColourText(text: string): boolean {
  const value = text.trim();
  return HEX6.test(value) || RGB.test(value);
}
