// Runs the drag benchmark in Chromium (SwiftShader WebGL2, as the browser tests) and prints its ratios.
// Started by run.sh, which bundles this file; the repository root is the first argument.
import { join } from "node:path";
import { bundleForPage, launchChromium, startServer } from "../../../tests/browser/harness";

const root = process.argv[2];
const script = await bundleForPage(join(root, "bench", "studio", "drag", "dragBenchPage.ts"));
const server = await startServer({ root: join(root, "sample"), script });
const browser = await launchChromium();
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 720 } });
  await page.goto(server.origin + "/");
  await page.waitForFunction(() => window.dragBench?.done, undefined, { timeout: 10 * 60_000, polling: 500 });
  const state = await page.evaluate(() => window.dragBench);
  if (state.error) throw new Error(state.error);
  const { renderMs, dragMs, ratio } = state.result;
  console.log("studio canvas drag, sample wheel scene, 1280 × 720, Chromium");
  console.log(`  baseline: one plain render                       ${renderMs.toFixed(2)} ms`);
  console.log(`  drag frame: move + touch + applyData + render    ${dragMs.toFixed(2)} ms   ${ratio.toFixed(2)}×   (goal ≤ 2×)`);
} finally {
  await browser.close();
  await server.close();
}
