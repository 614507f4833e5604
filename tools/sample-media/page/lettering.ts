// The only text in the pictures (the logo and the seal) is set in the heaviest Noto Sans JP shipped in
// node_modules, registered under a family name of our own so that no installed system font can stand in
// for it and change the pixels from one machine to the next.
export const LETTERING_FAMILY = "SampleLettering";
export const LOGO_TEXT = "ろくろ工房";
export const SEAL_TEXT = "陶";
/** Only the glyphs of these texts are loaded and checked; a character outside them would fall back. */
const LETTERING_TEXT = LOGO_TEXT + SEAL_TEXT;
const STYLE_SHEET = "/node_modules/@fontsource/noto-sans-jp/900.css";

export async function loadLettering(): Promise<void> {
  const response = await fetch(STYLE_SHEET);
  if (!response.ok) throw new Error(`書体の定義を読めませんでした (${response.status})`);
  const folder = STYLE_SHEET.slice(0, STYLE_SHEET.lastIndexOf("/") + 1);
  for (const block of (await response.text()).matchAll(/@font-face\s*{([^}]*)}/g)) {
    const file = /url\(\.\/(files\/[^)]+\.woff2)\)/.exec(block[1]!)?.[1];
    const unicodeRange = /unicode-range:\s*([^;]+);/.exec(block[1]!)?.[1];
    if (file === undefined || unicodeRange === undefined) continue;
    document.fonts.add(new FontFace(LETTERING_FAMILY, `url(${folder}${file})`, { weight: "900", unicodeRange }));
  }
  const font = `900 100px ${LETTERING_FAMILY}`;
  await document.fonts.load(font, LETTERING_TEXT);
  if (!document.fonts.check(font, LETTERING_TEXT)) throw new Error("文字の書体を読み込めませんでした");
}
