// Page entry of the content tests: puts the loaders on `window` for page.evaluate.
import { assetSource, detectAssetSource, resolveAssetUrl } from "../../engine/content/assetSource";
import { loadFonts } from "../../engine/content/fonts";
import { loadProject } from "../../engine/content/loadProject";
import { loadManifest } from "../../engine/content/manifest";

const content = { assetSource, detectAssetSource, resolveAssetUrl, loadFonts, loadProject, loadManifest };

export type ContentPage = { content: typeof content };

(window as unknown as ContentPage).content = content;
