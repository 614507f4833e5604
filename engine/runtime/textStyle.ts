import type { Color, TextAlign } from "../content/types";
import { symbolFontList, withSymbolFallback } from "./symbolFonts";

export interface TextStyle {
  /** A font-family list, as in CSS. */
  font?: string;
  /** Pixels. */
  size?: number;
  color?: Color;
  strokeWidth?: number;
  strokeColor?: Color;
  /** Line pitch as a multiple of the size. */
  lineHeight?: number;
  /** Wrap width in pixels. */
  maxWidth?: number;
  align?: TextAlign;
}

export type ResolvedTextStyle = Required<TextStyle>;

const japaneseSans = `"Noto Sans JP", "Yu Gothic", "Hiragino Kaku Gothic ProN"`;

export const textDefaults: Readonly<ResolvedTextStyle> = {
  font: `${japaneseSans}, ${symbolFontList}, sans-serif`,
  size: 26,
  color: "#22282c",
  strokeWidth: 0,
  strokeColor: "#ffffff",
  lineHeight: 1.55,
  maxWidth: 320,
  align: "left",
};

export interface FontPreset {
  label: string;
  font: string;
}

/** The font choices offered to authors, each with the symbol fonts before its generic family. */
export const fontPresets: readonly FontPreset[] = [
  { label: "ゴシック（既定）", font: `${japaneseSans}, sans-serif` },
  { label: "明朝", font: `"Noto Serif JP", "Yu Mincho", "Hiragino Mincho ProN", "MS Mincho", serif` },
  { label: "丸ゴシック", font: `"Zen Maru Gothic", "Rounded Mplus 1c", "Yu Gothic", sans-serif` },
  { label: "等幅", font: `"Source Code Pro", Consolas, "MS Gothic", monospace` },
].map(({ label, font }) => ({ label, font: withSymbolFallback(font) }));

/** The defaults, then the rasterizer's default font, then every key the style gives. */
export function resolveTextStyle(style: TextStyle, defaultFont: string): ResolvedTextStyle {
  return {
    font: style.font ?? defaultFont,
    size: style.size ?? textDefaults.size,
    color: style.color ?? textDefaults.color,
    strokeWidth: style.strokeWidth ?? textDefaults.strokeWidth,
    strokeColor: style.strokeColor ?? textDefaults.strokeColor,
    lineHeight: style.lineHeight ?? textDefaults.lineHeight,
    maxWidth: style.maxWidth ?? textDefaults.maxWidth,
    align: style.align ?? textDefaults.align,
  };
}

/** Texts that would come out the same share a key; the line height is deliberately not part of it. */
export function textCacheKey(text: string, s: ResolvedTextStyle): string {
  return `${s.size}|${s.color}|${s.strokeWidth}|${s.strokeColor}|${s.maxWidth}|${s.align}|${s.font}|${text}`;
}
