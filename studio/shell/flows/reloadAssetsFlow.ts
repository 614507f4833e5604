import { loadManifest } from "../../../engine/content/manifest";
import type { ManifestRecord } from "../../../engine/content/types";
import { invoke } from "../../../engine/shell/shell";
import type { StudioApp } from "../StudioApp";

const DONE_TOAST_MS = 4000;
const FAILED_TOAST_MS = 7000;

async function freshManifest(app: StudioApp, version: string): Promise<ManifestRecord[]> {
  if (!app.desktop) return loadManifest("manifest.json", version);
  const text = await invoke<string | null>("rescan_assets");
  if (!text) return [];
  const parsed: unknown = JSON.parse(text);
  return Array.isArray(parsed) ? (parsed as ManifestRecord[]) : [];
}

/** Scans the project's pictures again (or refetches the manifest in a browser) and reloads the preview. */
export async function reloadAssets(app: StudioApp): Promise<void> {
  if (app.busy.value) return;
  app.busy.value = true;
  try {
    const version = String(Date.now());
    const manifest = await freshManifest(app, version);
    await app.preview.reloadAssets(manifest, version);
    app.toasts.show(`素材を読み込み直しました（画像 ${manifest.length}枚 / 書体 ${app.preview.fonts.value.length}）`, "ok", DONE_TOAST_MS);
  } catch (error) {
    app.fail(error, FAILED_TOAST_MS);
  } finally {
    app.busy.value = false;
  }
}
