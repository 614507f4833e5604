import { resolveAssetUrl } from "./assetSource";
import type { FontRecord } from "./types";
import { withVersion } from "./withVersion";
import { isRecord } from "../sim/jsonValues";

// The face registered for each family by this module, so that a reload can replace exactly that face.
const registeredFaces = new Map<string, FontFace>();

function isFontRecord(entry: unknown): entry is FontRecord {
  return isRecord(entry) && typeof entry.family === "string" && typeof entry.src === "string";
}

// A missing or broken font list only costs its fonts: text falls back along its family list.
async function loadFontList(version?: string): Promise<FontRecord[]> {
  try {
    const response = await fetch(withVersion(resolveAssetUrl("fonts.json"), version));
    if (!response.ok) return [];
    const list: unknown = await response.json();
    return Array.isArray(list) ? list.filter(isFontRecord) : [];
  } catch {
    return [];
  }
}

/** Registers one font; true when its family is usable afterwards. */
async function registerFont(record: FontRecord, version?: string): Promise<boolean> {
  const earlier = registeredFaces.get(record.family);
  if (earlier && version === undefined) return true;
  try {
    const url = withVersion(resolveAssetUrl(record.src), version);
    const face = new FontFace(record.family, `url(${JSON.stringify(url)})`);
    await face.load();
    if (earlier) document.fonts.delete(earlier);
    document.fonts.add(face);
    registeredFaces.set(record.family, face);
    return true;
  } catch (error) {
    console.warn(`書体を読めませんでした: ${record.src}`, error);
    return earlier !== undefined;
  }
}

/**
 * Registers the fonts of fonts.json and returns the records whose family can now be named in text styles.
 * With a version every font is fetched again and replaces its earlier face.
 */
export async function loadFonts(version?: string): Promise<FontRecord[]> {
  const usable: FontRecord[] = [];
  for (const record of await loadFontList(version)) {
    if (await registerFont(record, version)) usable.push(record);
  }
  return usable;
}
