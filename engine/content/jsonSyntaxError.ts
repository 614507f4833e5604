/**
 * Where a JSON text first breaks the grammar, for a message an author can act on: the web view's own
 * parser says only what it expected ("JSON Parse error: Expected '}'"), never where.
 */

class Stop {}
const stop = new Stop();
const NUMBER = /-?(?:0|[1-9]\d*)(?:\.\d+)?(?:[eE][+-]?\d+)?/y;
const ESCAPES = "\"\\/bfnrt";
const HEX4 = /[0-9a-fA-F]{4}/y;

/** The offset of the first character that breaks the grammar, or undefined when the text is valid JSON (or too deep to follow). */
export function jsonErrorOffset(text: string): number | undefined {
  let at = 0;
  const fail = (): never => {
    throw stop;
  };
  const skipSpace = (): void => {
    while (at < text.length && " \t\n\r".includes(text[at] as string)) at++;
  };
  const expect = (character: string): void => {
    skipSpace();
    if (text[at] !== character) fail();
    at++;
  };
  const matchAt = (pattern: RegExp): void => {
    pattern.lastIndex = at;
    if (!pattern.test(text)) fail();
    at = pattern.lastIndex;
  };
  const string = (): void => {
    at++;
    while (at < text.length) {
      const character = text[at] as string;
      if (character === '"') {
        at++;
        return;
      }
      if (character < " ") fail();
      if (character !== "\\") {
        at++;
        continue;
      }
      const escaped = text[at + 1];
      if (escaped === "u") {
        at += 2;
        matchAt(HEX4);
      } else if (escaped !== undefined && ESCAPES.includes(escaped)) {
        at += 2;
      } else {
        at++;
        fail();
      }
    }
    fail();
  };
  const list = (close: string, item: () => void): void => {
    at++;
    skipSpace();
    if (text[at] === close) {
      at++;
      return;
    }
    for (;;) {
      item();
      skipSpace();
      if (text[at] === ",") {
        at++;
        continue;
      }
      expect(close);
      return;
    }
  };
  const value = (): void => {
    skipSpace();
    const character = text[at];
    if (character === "{") {
      list("}", () => {
        skipSpace();
        if (text[at] !== '"') fail();
        string();
        expect(":");
        value();
      });
    } else if (character === "[") {
      list("]", value);
    } else if (character === '"') {
      string();
    } else if (character === "-" || (character !== undefined && character >= "0" && character <= "9")) {
      matchAt(NUMBER);
    } else {
      const word = ["true", "false", "null"].find((candidate) => text.startsWith(candidate, at));
      if (word === undefined) fail();
      at += (word as string).length;
    }
  };
  try {
    value();
    skipSpace();
    if (at < text.length) fail();
    return undefined;
  } catch (error) {
    if (error === stop) return at;
    if (error instanceof RangeError) return undefined;
    throw error;
  }
}

/** Line and column (both from 1) of an offset. */
export function lineAndColumn(text: string, offset: number): { line: number; column: number } {
  const before = text.slice(0, offset);
  const lineStart = before.lastIndexOf("\n") + 1;
  return { line: before.split("\n").length, column: Array.from(before.slice(lineStart)).length + 1 };
}

/**
 * The message for a document that JSON.parse refused: where it breaks, in Japanese, with the parser's
 * own text kept after it in brackets.
 */
export function jsonSyntaxMessage(name: string, text: string, parserText: string): string {
  const offset = jsonErrorOffset(text);
  const place = offset === undefined ? "" : (({ line, column }) => ` ${line} 行 ${column} 文字目`)(lineAndColumn(text, offset));
  return `${name} の JSON の書き方に誤りがあります${place === "" ? "" : ":"}${place}（${parserText}）`;
}
