import { resolveAssetUrl } from "./assetSource";
import type { ManifestRecord } from "./types";
import { withVersion } from "./withVersion";

export async function loadManifest(path = "manifest.json", version?: string): Promise<ManifestRecord[]> {
  const response = await fetch(withVersion(resolveAssetUrl(path), version));
  if (!response.ok) {
    throw new Error(`manifest.json を読めませんでした (${response.status})`);
  }
  return (await response.json()) as ManifestRecord[];
}

// Root and "common" pictures serve every scene, so they are always part of the set.
export function inLoadingSet(record: ManifestRecord, assetScenes: readonly string[]): boolean {
  return record.scene === "" || record.scene === "common" || assetScenes.includes(record.scene);
}
