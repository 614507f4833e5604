import { describe, expect, it } from "vitest";
import { noLineEnd, noLineStart, wrapLines } from "./lineBreakRules";

// Every character is 10 pixels wide, so a wrap width of 40 fits four.
const measure = (text: string) => [...text].length * 10;

describe("wrapLines", () => {
  it.each([
    ["breaks a plain line where it overflows", "あいうえおかき", 40, ["あいうえ", "おかき"]],
    ["keeps 。 at the end of the line it would have started", "あいうえ。かき", 40, ["あいうえ。", "かき"]],
    ["moves 「 down with the character after it", "あいう「えお」", 40, ["あいう", "「えお」"]],
    ["keeps a closing mark after a bracket moved down", "あいう「え」。", 40, ["あいう", "「え」。"]],
    ["adds no empty line after a kept closing mark at the end", "あいうえ。", 40, ["あいうえ。"]],
    ["keeps line feeds and empty lines", "あ\n\nい", 40, ["あ", "", "い"]],
    ["keeps a line that holds only the bracket", "「あ", 15, ["「", "あ"]],
  ])("%s", (_, text, width, lines) => {
    expect(wrapLines(text, width, measure)).toEqual(lines);
  });

  it("puts a character wider than the wrap width on its own line", () => {
    const wide = (text: string) => [...text].reduce((sum, c) => sum + (c === "W" ? 100 : 10), 0);
    expect(wrapLines("aWb", 40, wide)).toEqual(["a", "W", "b"]);
  });

  it("does not split a surrogate pair", () => {
    expect(wrapLines("ab😀c", 25, measure)).toEqual(["ab", "😀c"]);
  });
});

describe("wrapLines on long lines", () => {
  // Character by character, as lines were once broken: the rules' meaning, and the square of the cost.
  function oneByOne(text: string, maxWidth: number, measure: (text: string) => number): string[] {
    const lines: string[] = [];
    for (const paragraph of text.split("\n")) {
      const firstLine = lines.length;
      let current = "";
      for (const character of paragraph) {
        if (current === "" || measure(current + character) <= maxWidth) current += character;
        else if (noLineStart.includes(character)) {
          lines.push(current + character);
          current = "";
        } else if (noLineEnd.includes(current.slice(-1)) && current.length > 1) {
          lines.push(current.slice(0, -1));
          current = current.slice(-1) + character;
        } else {
          lines.push(current);
          current = character;
        }
      }
      if (current !== "" || lines.length === firstLine) lines.push(current);
    }
    return lines;
  }

  it("breaks as character by character would, on random texts with the marks the rules know", () => {
    const alphabet = ["あ", "い", "W", "、", "。", "「", "」", "（", "ー", "\n", "😀", "a"];
    const widths: Record<string, number> = { W: 30, "😀": 20, a: 6 };
    const wide = (text: string) => [...text].reduce((sum, c) => sum + (widths[c] ?? 10), 0);
    let seed = 7;
    const random = (n: number) => ((seed = (seed * 1103515245 + 12345) % 2147483648), seed % n);
    for (let run = 0; run < 400; run++) {
      const text = Array.from({ length: random(60) }, () => alphabet[random(alphabet.length)]).join("");
      const width = 5 + random(80);
      expect(wrapLines(text, width, wide), `${JSON.stringify(text)} at ${width}`).toEqual(oneByOne(text, width, wide));
    }
  });

  it("measures a text that never wraps a few times, not once per character", () => {
    let measured = 0;
    const counting = (text: string) => (measured++, measure(text));
    const line = "あ".repeat(20_000);
    expect(wrapLines(line, 1e9, counting)).toEqual([line]);
    expect(measured).toBeLessThan(100);
  });
});
