import { resolveAssetUrl } from "./assetSource";
import { jsonSyntaxMessage } from "./jsonSyntaxError";
import { refusalReason } from "./refusalReason";
import type { ManifestRecord } from "./types";
import { withVersion } from "./withVersion";
import { isFiniteNumber, isRecord } from "../sim/jsonValues";

function isManifestRecord(entry: unknown): entry is ManifestRecord {
  return (
    isRecord(entry) &&
    typeof entry.id === "string" &&
    typeof entry.scene === "string" &&
    typeof entry.src === "string" &&
    isFiniteNumber(entry.w) &&
    isFiniteNumber(entry.h)
  );
}

/** The picture list; entries that cannot name a picture are left out with a warning, as the asset scan never writes them. */
export async function loadManifest(path = "manifest.json", version?: string): Promise<ManifestRecord[]> {
  const response = await fetch(withVersion(resolveAssetUrl(path), version));
  if (!response.ok) {
    throw new Error(`manifest.json を読めませんでした${await refusalReason(response)}`);
  }
  const text = await response.text();
  let list: unknown;
  try {
    list = JSON.parse(text);
  } catch (error) {
    throw new Error(jsonSyntaxMessage("manifest.json", text, (error as Error).message));
  }
  if (!Array.isArray(list)) throw new Error("manifest.json が素材の一覧になっていません");
  const pictures = list.filter(isManifestRecord);
  if (pictures.length < list.length) console.warn(`manifest.json の読めない項目 ${list.length - pictures.length} 件を飛ばしました`);
  return pictures;
}

// Root and "common" pictures serve every scene, so they are always part of the set.
export function inLoadingSet(record: ManifestRecord, assetScenes: readonly string[]): boolean {
  return record.scene === "" || record.scene === "common" || assetScenes.includes(record.scene);
}
