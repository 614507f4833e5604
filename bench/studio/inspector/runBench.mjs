// Runs the inspector benchmark in Chromium (Playwright, SwiftShader WebGL2) on the sample project and
// prints the ratios. Started by run.sh, which bundles this file; the repository root is the first argument.
import { readFile } from "node:fs/promises";
import { join } from "node:path";
import { bundleForPage, launchChromium, openTestPage, startServer } from "../../../tests/browser/harness";

const root = process.argv[2];
const server = await startServer({ root: join(root, "sample"), script: await bundleForPage(join(root, "bench/studio/inspector/benchPage.tsx")) });
const browser = await launchChromium();
try {
  const { page } = await openTestPage(browser, server);
  const styles = (await readFile(join(root, "pages/studio.css"), "utf8")) + (await readFile(join(root, "pages/inspector.css"), "utf8"));
  await page.addStyleTag({ content: styles });
  await page.waitForFunction(() => window.inspectorBench?.done, undefined, { timeout: 10 * 60_000, polling: 500 });
  const state = await page.evaluate(() => window.inspectorBench);
  if (state.error) throw new Error(state.error);
  const { quads, timed, slowestForms } = state.result;
  console.log(`Inspector benchmark, Chromium, sample scene "wheel" at 1280×720 (${quads} quads a frame)`);
  for (const { name, renderMs, changes } of timed) {
    console.log(`  ${name}: one plain render ${renderMs.toFixed(3)} ms`);
    for (const change of changes) {
      console.log(`    field change, ${change.name.padEnd(30)} ${change.ms.toFixed(3)} ms = ${change.ratio.toFixed(2)}× a plain render (limit 2×)`);
    }
  }
  for (const form of slowestForms) {
    console.log(`  opening ${form.form.padEnd(40)} ${form.ms.toFixed(2)} ms = ${(form.ms / (1000 / 60)).toFixed(2)} of a 60 Hz frame (limit 1)`);
  }
} finally {
  await browser.close();
  await server.close();
}
