import { invoke, isDesktop, schemeUrl } from "../shell/shell";

/** "embedded": paths are relative to the page itself; "external": below the host's game-data scheme. */
export type AssetSourceMode = "embedded" | "external";

// Process-wide: decided once at start, before anything is fetched.
let mode: AssetSourceMode = "embedded";
let externalRoot = "";

export async function detectAssetSource(): Promise<AssetSourceMode> {
  mode = "embedded";
  if (!isDesktop()) return mode;
  try {
    if (await invoke<unknown>("external_assets_root")) {
      const root = schemeUrl("gamedata");
      externalRoot = root.endsWith("/") ? root : root + "/";
      mode = "external";
    }
  } catch (error) {
    console.warn("外部素材の判定に失敗したため同梱分を使います:", error);
  }
  return mode;
}

export function assetSource(): AssetSourceMode {
  return mode;
}

/** The URL of a project-relative path; every fetch of game data goes through here. */
export function resolveAssetUrl(path: string): string {
  switch (mode) {
    case "external":
      return externalRoot + path;
    case "embedded":
      return path;
  }
}
