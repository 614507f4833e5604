// Records the sample's play-through again (title → wheel → paint → kiln) into sample/recordings/:
// node tools/sample-recording/generate.mjs
// Run it after an edit of the sample that changes how the game plays, once the new course is the intended one.
import { build } from "esbuild";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, "../..");
const bundle = join(root, "node_modules/.cache/sample-recording/run.mjs");

await build({
  entryPoints: [join(here, "run.ts")],
  bundle: true,
  platform: "node",
  format: "esm",
  target: "node20",
  packages: "external",
  outfile: bundle,
  logLevel: "warning",
});
const { recordSamplePlaythrough } = await import(pathToFileURL(bundle).href);
await recordSamplePlaythrough(root);
