// Regenerates the sample game's pictures, sounds and manifest.json: node tools/sample-media/generate.mjs
import { resolve } from "node:path";
import { importTypeScript } from "../importTypeScript.mjs";

const { generateSampleMedia } = await importTypeScript("tools/sample-media/run.ts");
await generateSampleMedia(resolve(import.meta.dirname, "../.."));
