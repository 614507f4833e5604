import type { ManifestRecord } from "../../engine/content/types";
import type { Engine } from "../../engine/runtime/Engine";
import type { TextureCache } from "../../engine/runtime/TextureCache";
import type { StudioStore } from "../store/StudioStore";
import type { StudioApp } from "./StudioApp";

/** The studio page's handle for the author's console and for tests. */
export interface StudioHandle {
  studio: StudioStore;
  readonly engine: Engine | null;
  /** The preview's texture cache, once the preview has started. */
  readonly store: TextureCache | null;
  revalidate: () => void;
  readonly manifest: ManifestRecord[];
  /** The shell's controller, for tests that drive a flow. */
  app: StudioApp;
}

export function publishDebugHandle(app: StudioApp): void {
  const { preview, studio } = app;
  const handle: StudioHandle = {
    studio,
    get engine() {
      return preview.engine;
    },
    get store() {
      return preview.textureCache;
    },
    revalidate: () => preview.revalidate(),
    get manifest() {
      return preview.manifest;
    },
    app,
  };
  // The player page publishes its own handle under the same name, typed for that page.
  (window as { pokira?: unknown }).pokira = handle;
}
