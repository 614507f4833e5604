// Records the sample's play-through again (title → wheel → paint → kiln) into sample/recordings/:
// node tools/sample-recording/generate.mjs
// Run it after an edit of the sample that changes how the game plays, once the new course is the intended one.
import { resolve } from "node:path";
import { importTypeScript } from "../importTypeScript.mjs";

const { recordSamplePlaythrough } = await importTypeScript("tools/sample-recording/run.ts");
await recordSamplePlaythrough(resolve(import.meta.dirname, "../.."));
