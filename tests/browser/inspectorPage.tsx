// Page entry of the inspector tests: the sample project (served as the page's folder) in a real
// StudioStore, the inspector pane rendered over it, and the store on `window` for page.evaluate.
import { render } from "preact";
import { detectAssetSource, resolveAssetUrl } from "../../engine/content/assetSource";
import { loadProject } from "../../engine/content/loadProject";
import { EditOps } from "../../studio/ops/EditOps";
import { Inspector } from "../../studio/inspector/Inspector";
import { StudioStore } from "../../studio/store/StudioStore";

const store = new StudioStore();

async function start(): Promise<void> {
  await detectAssetSource();
  const { project, scenes } = await loadProject(resolveAssetUrl);
  store.init(project, scenes, () => {});
  const pane = document.createElement("div");
  pane.id = "pane";
  pane.style.cssText = "width: 360px; height: 100vh; position: fixed; right: 0; top: 0;";
  document.body.append(pane);
  render(<Inspector studio={store} />, pane);
}

const inspector = { store, EditOps, ready: start() };

export type InspectorPage = { inspector: typeof inspector };

(window as unknown as InspectorPage).inspector = inspector;
