import { rm } from "node:fs/promises";
import type { Browser, Route } from "playwright-core";
import { afterAll, beforeAll, expect, it } from "vitest";
import type { StudioHandle } from "../../studio/shell/debugHandle";
import { launchChromium, type TestServer } from "./harness";
import { studioFolder, studioServer } from "./studioPage";

// The studio's preview starts on the sample without waiting for its sounds, as the player does.

type HandleWindow = Window & { pokira?: StudioHandle };

let browser: Browser;
let folder: string;
let server: TestServer;

beforeAll(async () => {
  folder = await studioFolder();
  server = await studioServer(folder);
  browser = await launchChromium();
});

afterAll(async () => {
  await browser?.close();
  await server?.close();
  await rm(folder, { recursive: true, force: true });
});

it("draws the preview while no sound has arrived, and takes the sounds in when they come", async () => {
  const context = await browser.newContext({ viewport: { width: 1400, height: 860 } });
  const held: Route[] = [];
  await context.route(/\/audio\//, (route) => void held.push(route));
  try {
    const page = await context.newPage();
    await page.goto(server.origin + "/studio.html");
    await page.waitForFunction(() => (window as HandleWindow).pokira?.app.preview.ready.value === true, null, { timeout: 30_000 });
    await expect.poll(() => held.length, { timeout: 10_000 }).toBeGreaterThan(0);
    expect(await page.evaluate(() => (window as HandleWindow).pokira!.app.preview.audio.lastReport.requested)).toBe(0);

    for (const route of held.splice(0)) await route.continue();
    await context.unroute(/\/audio\//);
    await page.waitForFunction(() => (window as HandleWindow).pokira!.app.preview.audio.lastReport.loaded > 0, null, { timeout: 30_000 });
  } finally {
    await context.close();
  }
});
