// Hearts and stars are missing from most Japanese text fonts; drawn with a symbol font they never fall
// back to an empty box.

export const symbolFontList = `"Segoe UI Symbol", "Segoe UI Emoji", "Apple Color Emoji", "Noto Sans Symbols2", "Noto Color Emoji"`;

export const symbolCharacters = "♡♥❣❤❥❦❧☙☆★";

const GENERIC_FAMILIES = new Set(["sans-serif", "serif", "monospace", "cursive", "fantasy"]);

/** A font-family list with the symbol fonts inserted before its generic family, or appended with one. */
export function withSymbolFallback(fontList: string): string {
  const list = fontList.trim();
  if (list === "") return `${symbolFontList}, sans-serif`;
  if (list.includes("Segoe UI Symbol")) return list;
  const lastComma = list.lastIndexOf(",");
  const last = list.slice(lastComma + 1).trim();
  if (GENERIC_FAMILIES.has(last.toLowerCase())) {
    const head = list.slice(0, Math.max(0, lastComma)).trim();
    return head === "" ? `${symbolFontList}, ${last}` : `${head}, ${symbolFontList}, ${last}`;
  }
  return `${list}, ${symbolFontList}, sans-serif`;
}

export interface TextRun {
  text: string;
  symbol: boolean;
}

/** Splits a line into runs of symbol characters and runs of everything else, in order. */
export function symbolRuns(line: string): TextRun[] {
  const runs: TextRun[] = [];
  for (const character of line) {
    const symbol = symbolCharacters.includes(character);
    const previous = runs[runs.length - 1];
    if (previous && previous.symbol === symbol) previous.text += character;
    else runs.push({ text: character, symbol });
  }
  return runs;
}
