import { invoke, isDesktop, schemeUrl } from "../shell/shell";
import { isWebBuild } from "../shell/webBuild";

/**
 * "embedded": paths are relative to the page itself; "external": below the host's game-data scheme;
 * "web": below the gamedata/ folder beside the page of a web export.
 */
export type AssetSourceMode = "embedded" | "external" | "web";

const WEB_ROOT = "gamedata/";

// Process-wide: decided once at start, before anything is fetched.
let mode: AssetSourceMode = "embedded";
let externalRoot = "";

export async function detectAssetSource(): Promise<AssetSourceMode> {
  mode = "embedded";
  if (!isDesktop()) {
    if (isWebBuild()) mode = "web";
    return mode;
  }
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
    case "web":
      return WEB_ROOT + path;
    case "embedded":
      return path;
  }
}
