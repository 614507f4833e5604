import { describe, expect, it } from "vitest";
import { jsonErrorOffset, jsonSyntaxMessage } from "./jsonSyntaxError";

describe("jsonErrorOffset", () => {
  it.each([
    ['{"a": [1, 2.5e3, -0, true, null, "\\u00e9\\n"]}', undefined],
    [" [ ] ", undefined],
    ['{"meta": {', 10],
    ['{"a": 1,}', 8],
    ['{"a" 1}', 5],
    ["[1 2]", 3],
    ['{"a": 01}', 7],
    ['["tab\there"]', 5],
    ['["\\x"]', 3],
    ["[tru]", 1],
    ["{} x", 3],
    ["", 0],
    // Accepted by JSON.parse, so by the finder too.
    ['"\\ud800"', undefined],
  ])("%j breaks at %s", (text, offset) => {
    expect(jsonErrorOffset(text)).toBe(offset);
    if (offset === undefined) expect(() => JSON.parse(text)).not.toThrow();
    else expect(() => JSON.parse(text)).toThrow();
  });
});

describe("jsonSyntaxMessage", () => {
  it("names the line and the column (in characters, Japanese counted once) and keeps the parser's text", () => {
    expect(jsonSyntaxMessage("scenes/kiln.json", '{\n  "title": "窯",\n  "x": ]\n}', "Unexpected token ']'")).toBe(
      "scenes/kiln.json の JSON の書き方に誤りがあります: 3 行 8 文字目（Unexpected token ']'）",
    );
    expect(jsonSyntaxMessage("project.json", '{"title": "窯" "x"}', "Expected '}'")).toBe(
      "project.json の JSON の書き方に誤りがあります: 1 行 15 文字目（Expected '}'）",
    );
  });
});
