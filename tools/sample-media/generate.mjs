// Regenerates the sample game's pictures, sounds and manifest.json: node tools/sample-media/generate.mjs
// The tool is TypeScript; it is bundled here first because Node cannot run TypeScript by itself.
import { build } from "esbuild";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, "../..");
// Inside node_modules so that the bundle's package imports resolve to the repository's packages.
const bundle = join(root, "node_modules/.cache/sample-media/run.mjs");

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
const { generateSampleMedia } = await import(pathToFileURL(bundle).href);
await generateSampleMedia(root);
