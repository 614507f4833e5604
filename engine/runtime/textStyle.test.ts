import { describe, expect, it } from "vitest";
import { symbolFontList, symbolRuns, withSymbolFallback } from "./symbolFonts";
import { fontPresets, resolveTextStyle, textCacheKey, textDefaults } from "./textStyle";

describe("withSymbolFallback", () => {
  it.each([
    ["", `${symbolFontList}, sans-serif`],
    [`"Noto Serif JP", serif`, `"Noto Serif JP", ${symbolFontList}, serif`],
    [`Gothic, SANS-SERIF`, `Gothic, ${symbolFontList}, SANS-SERIF`],
    [`monospace`, `${symbolFontList}, monospace`],
    [`"My Font"`, `"My Font", ${symbolFontList}, sans-serif`],
    [`"My Font", "Segoe UI Symbol", serif`, `"My Font", "Segoe UI Symbol", serif`],
  ])("%j → %j", (list, expected) => {
    expect(withSymbolFallback(list)).toBe(expected);
  });

  it("is already applied to the defaults and the presets", () => {
    expect(textDefaults.font).toBe(withSymbolFallback(`"Noto Sans JP", "Yu Gothic", "Hiragino Kaku Gothic ProN", sans-serif`));
    expect(fontPresets.map((preset) => preset.font.endsWith(`${symbolFontList}, monospace`))).toEqual([false, false, false, true]);
  });
});

describe("symbolRuns", () => {
  it("separates hearts and stars from the text around them", () => {
    expect(symbolRuns("好き♥♡です★")).toEqual([
      { text: "好き", symbol: false },
      { text: "♥♡", symbol: true },
      { text: "です", symbol: false },
      { text: "★", symbol: true },
    ]);
  });
});

describe("text styles", () => {
  it("fills what the style leaves out, with the default font before the built-in one", () => {
    const style = resolveTextStyle({ size: 40, font: undefined }, "Mine");
    expect(style).toEqual({ ...textDefaults, size: 40, font: "Mine" });
    expect(resolveTextStyle({ font: "Given" }, "Mine").font).toBe("Given");
  });

  it("shares a cache key between styles that differ only in line height", () => {
    const a = resolveTextStyle({ lineHeight: 1 }, textDefaults.font);
    const b = resolveTextStyle({ lineHeight: 2 }, textDefaults.font);
    expect(textCacheKey("abc", a)).toBe(textCacheKey("abc", b));
    expect(textCacheKey("abc", a)).not.toBe(textCacheKey("abc", { ...a, align: "center" }));
    expect(textCacheKey("abc", a)).toBe(`26|#22282c|0|#ffffff|320|left|${textDefaults.font}|abc`);
  });
});
