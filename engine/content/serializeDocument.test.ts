import { describe, expect, it } from "vitest";
import { serializeDocument } from "./serializeDocument";

describe("serializeDocument", () => {
  it("puts listed keys in list order, then unlisted keys in collator order", () => {
    const text = serializeDocument({ zeta: 1, Beta: 2, alpha: 3, id: "a", formatVersion: "0.1", label: "x" });
    expect(Object.keys(JSON.parse(text))).toEqual(["formatVersion", "id", "label", "alpha", "Beta", "zeta"]);
  });

  it("orders unlisted keys the same whatever order they were inserted in", () => {
    // Integer-like keys are hoisted by JS objects; the output must still follow the collator.
    const a = serializeDocument({ id: "g", b10: 1, "9": 1, b9: 1, "10": 1, B1: 1 });
    const b = serializeDocument({ B1: 1, b9: 1, "10": 1, b10: 1, "9": 1, id: "g" });
    expect(a).toBe(b);
    expect(a.match(/"[^"]+":/g)).toEqual(['"id":', '"10":', '"9":', '"B1":', '"b10":', '"b9":']);
  });

  it("writes nested objects and arrays with two-space indentation, keeping array order", () => {
    const text = serializeDocument({ windows: [{ rect: { h: 1, w: 2, y: 3, x: 4 }, id: "w" }], tags: ["b", "a"], empty: [], none: {} });
    expect(text).toBe(
      [
        "{",
        '  "windows": [',
        "    {",
        '      "id": "w",',
        '      "rect": {',
        '        "x": 4,',
        '        "y": 3,',
        '        "w": 2,',
        '        "h": 1',
        "      }",
        "    }",
        "  ],",
        '  "empty": [],',
        '  "none": {},',
        '  "tags": [',
        '    "b",',
        '    "a"',
        "  ]",
        "}",
        "",
      ].join("\n"),
    );
  });

  it("leaves out undefined keys but keeps null", () => {
    expect(serializeDocument({ id: "a", label: undefined, boundTo: null })).toBe('{\n  "id": "a",\n  "boundTo": null\n}\n');
  });

  it.each([
    [0.1, "0.1"],
    [1e21, "1e+21"],
    [-0, "0"],
    [42, "42"],
    [-3.5, "-3.5"],
    [1 / 3, "0.3333333333333333"],
  ])("writes the number %s as %s", (value, expected) => {
    expect(serializeDocument({ value })).toBe(`{\n  "value": ${expected}\n}\n`);
  });

  it("writes Japanese text raw and escapes only what JSON requires", () => {
    expect(serializeDocument({ label: "進み具合\n\"引用\"" })).toBe('{\n  "label": "進み具合\\n\\"引用\\""\n}\n');
  });

  it("ends with exactly one newline, also for a bare value", () => {
    expect(serializeDocument([])).toBe("[]\n");
  });

  it("reproduces its own output after a round trip", () => {
    const scene = {
      windows: [{ layers: [{ variants: ["wheel/bg", null, { id: "wheel/a", x: 2, y: -1 }], name: "bg", x: 0, y: 0 }], id: "win_main" }],
      title: "ろくろ",
      id: "wheel",
      extra: { z: true, a: [1, 2.25] },
    };
    const text = serializeDocument(scene);
    expect(serializeDocument(JSON.parse(text))).toBe(text);
  });

  it("writes holes in an array as null, keeping positions", () => {
    const text = serializeDocument({ variants: ["a", , "c"] });
    expect(JSON.parse(text)).toEqual({ variants: ["a", null, "c"] });
  });

  it("writes a condition nested three thousand deep, which the recursive writer could not", () => {
    let condition: unknown = { op: "flag", id: "f", value: true };
    for (let i = 0; i < 3_000; i++) condition = { op: "not", of: condition };
    const text = serializeDocument({ visibleWhen: condition });
    // Booleans only: a failing comparison of the whole text would print megabytes.
    expect(text.split('"op": "not"').length - 1).toBe(3_000);
    expect(text.includes(`\n${"  ".repeat(3_002)}"value": true`)).toBe(true);
    expect(text.endsWith("\n  }\n}\n")).toBe(true);
  });
});
