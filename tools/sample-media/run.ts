// Generates every picture and sound of the sample game into sample/, then its manifest.json.
import { mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import type { ProjectDoc } from "../../engine/content/types";
import { seededRandom } from "../../engine/sim/random";
import { bundleForPage, launchChromium, openTestPage, startServer } from "../../tests/browser/harness";
import { scanAssets } from "./assetScan";
import { manifestText } from "./manifestText";
import type { PictureSize } from "./page/entry";
import { encodePng } from "./pngEncode";
import { seedOf } from "./seedOf";
import { setLevel } from "./sound/loudness";
import { SOUND_RECIPES } from "./sound/sounds";
import { encodeWav } from "./sound/wavEncode";

function writeFile(path: string, bytes: Buffer | string): void {
  mkdirSync(dirname(path), { recursive: true });
  writeFileSync(path, bytes);
}

async function drawPictures(root: string, assets: string): Promise<number> {
  const script = await bundleForPage(join(root, "tools/sample-media/page/entry.ts"));
  const server = await startServer({ root, script });
  const browser = await launchChromium();
  try {
    const { page } = await openTestPage(browser, server);
    await page.evaluate(() => window.sampleMedia.ready);
    const list: PictureSize[] = await page.evaluate(() => window.sampleMedia.list());
    for (const { id, w, h, opaque } of list) {
      const rgba = Buffer.from(await page.evaluate((pictureId) => window.sampleMedia.render(pictureId), id), "base64");
      writeFile(join(assets, `${id}.png`), encodePng(w, h, rgba, opaque));
    }
    return list.length;
  } finally {
    await browser.close();
    await server.close();
  }
}

function synthesizeSounds(sample: string): number {
  const project = JSON.parse(readFileSync(join(sample, "project.json"), "utf8")) as ProjectDoc;
  const sounds = project.audio ?? [];
  const unmade = sounds.filter((sound) => !(sound.id in SOUND_RECIPES)).map((sound) => sound.id);
  const unused = Object.keys(SOUND_RECIPES).filter((id) => !sounds.some((sound) => sound.id === id));
  if (unmade.length > 0 || unused.length > 0) throw new Error(`音の作り方と project.json の音が合いません: 作り方なし ${unmade.join(", ")} / 使われない作り方 ${unused.join(", ")}`);
  for (const sound of sounds) {
    const recipe = SOUND_RECIPES[sound.id]!;
    const samples = setLevel(recipe.make(seededRandom(seedOf(sound.id))), recipe.targetDb, recipe.measure);
    writeFile(join(sample, sound.src), encodeWav(samples, recipe.sampleRate));
  }
  return sounds.length;
}

export async function generateSampleMedia(root: string): Promise<void> {
  const started = performance.now();
  const sample = join(root, "sample");
  const assets = join(sample, "assets");
  // The folders hold nothing but what this tool makes, so a picture or sound dropped from it disappears.
  rmSync(assets, { recursive: true, force: true });
  rmSync(join(sample, "audio"), { recursive: true, force: true });
  const pictureCount = await drawPictures(root, assets);
  const soundCount = synthesizeSounds(sample);
  const scan = scanAssets(assets);
  if (scan.skipped.length > 0) throw new Error("素材の走査で飛ばしたもの: " + scan.skipped.join(" / "));
  writeFile(join(sample, "manifest.json"), manifestText(scan.records));
  const seconds = ((performance.now() - started) / 1000).toFixed(1);
  console.log(`${pictureCount} pictures and ${soundCount} sounds in ${seconds} s`);
}
