import { describe, expect, it } from "vitest";
import { wrapLines } from "./lineBreakRules";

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
