// The studio's stage on its own: the sample (served beside this page) in a real StudioStore, the
// preview and the stage view mounted in a fixed-size box, and the studio's debug handle.
import { h, render } from "preact";

import { detectAssetSource, resolveAssetUrl } from "../../engine/content/assetSource";
import { loadProject } from "../../engine/content/loadProject";
import { Preview } from "../../studio/canvas/Preview";
import { StageCanvas } from "../../studio/canvas/StageCanvas";
import { StudioStore } from "../../studio/store/StudioStore";

export interface StageHandle {
  studio: StudioStore;
  preview: Preview;
}

async function boot(): Promise<void> {
  await detectAssetSource();
  const loaded = await loadProject(resolveAssetUrl);
  const studio = new StudioStore();
  studio.init(loaded.project, loaded.scenes, () => {});
  const preview = new Preview(studio);
  const root = document.createElement("div");
  root.style.cssText = "position:fixed;left:0;top:0;width:960px;height:720px;display:flex;flex-direction:column";
  document.body.style.margin = "0";
  document.body.append(root);
  render(h(StageCanvas, { preview }), root);
  await preview.ready;
  (window as unknown as { stage: StageHandle }).stage = { studio, preview };
}

void boot();
