import { rm } from "node:fs/promises";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { PlayerHandle } from "../../player/PlayerApp";
import { launchChromium, startServer, type TestServer } from "./harness";
import { playerFolder, sampleFolder } from "./playerPage";

type PlayerWindow = Window & { pokira?: PlayerHandle };

let browser: Browser;
let server: TestServer;
let folder: string;
let page: Page;

beforeAll(async () => {
  browser = await launchChromium();
  folder = await playerFolder(sampleFolder);
  server = await startServer({ root: folder, script: "" });
  page = await (await browser.newContext({ viewport: { width: 960, height: 540 } })).newPage();
  await page.goto(`${server.origin}/index.html?capture`);
  await page.waitForFunction(() => {
    const handle = (window as PlayerWindow).pokira;
    return handle !== undefined && document.getElementById("status") === null && handle.app.frames > 3;
  });
});

afterAll(async () => {
  await browser?.close();
  await server?.close();
  if (folder) await rm(folder, { recursive: true, force: true });
});

async function enter(sceneId: string): Promise<void> {
  await page.evaluate((id) => {
    (window as PlayerWindow).pokira!.engine.uiSceneRequest = id;
  }, sceneId);
  await page.waitForFunction(
    (id) => {
      const { app, engine } = (window as PlayerWindow).pokira!;
      return engine.scene.id === id && engine.fadePhase === "idle" && engine.fadeAlpha === 0 && !app.switching;
    },
    sceneId,
    { timeout: 20_000 },
  );
}

interface LayerCheck {
  layer: string;
  changed: number;
}

/**
 * For every picture layer the scene shows now: the share of its on-screen box whose pixels change when
 * the layer alone is made transparent. A picture that is missing, misplaced or covered changes nothing.
 */
function pictureLayersDrawn(): Promise<LayerCheck[]> {
  return page.evaluate(async () => {
    const { app, engine } = (window as PlayerWindow).pokira!;
    const gl = app.renderer.gl;
    const frames = (count: number) =>
      new Promise<void>((resolve) => {
        const target = app.frames + count;
        const wait = () => (app.frames >= target ? resolve() : requestAnimationFrame(wait));
        requestAnimationFrame(wait);
      });
    const read = (rect: { x: number; y: number; w: number; h: number }) => {
      const x = Math.max(0, Math.floor(rect.x));
      const y = Math.max(0, Math.floor(rect.y));
      const w = Math.max(1, Math.min(gl.drawingBufferWidth - x, Math.floor(rect.w)));
      const h = Math.max(1, Math.min(gl.drawingBufferHeight - y, Math.floor(rect.h)));
      const out = new Uint8Array(w * h * 4);
      gl.bindFramebuffer(gl.FRAMEBUFFER, null);
      gl.readPixels(x, gl.drawingBufferHeight - y - h, w, h, gl.RGBA, gl.UNSIGNED_BYTE, out);
      return out;
    };
    type Candidate = { name: string; layer: (typeof engine.scene.windows)[number]["layers"][number]; rect: { x: number; y: number; w: number; h: number } };
    const candidates: Candidate[] = [];
    for (const window of engine.visibleWindows()) {
      if (!engine.scene.windows.includes(window)) continue;
      const viewId = engine.activeViewId(window);
      const viewIndex = viewId === undefined ? undefined : window.views!.findIndex((view) => view.id === viewId);
      engine.activeView(window).layers.forEach((layer, index) => {
        const variant = layer.variants?.[engine.variantIndex(layer)];
        const assetId = typeof variant === "string" ? variant : variant?.id;
        if (!assetId || !engine.textureStore.get(assetId) || !engine.world.test(layer.visibleWhen)) return;
        engine.selected = { kind: "layer", windowId: window.id, index, viewIndex };
        const rect = engine.selectionRect(app.surface);
        engine.selected = null;
        if (rect && rect.w >= 4 && rect.h >= 4) candidates.push({ name: `${window.id}/${layer.name}`, layer, rect });
      });
    }
    const paused = app.paused;
    app.paused = true;
    const checks: LayerCheck[] = [];
    for (const { name, layer, rect } of candidates) {
      await frames(2);
      const shown = read(rect);
      const opacity = layer.opacity;
      layer.opacity = 0;
      await frames(2);
      const hidden = read(rect);
      layer.opacity = opacity;
      let changed = 0;
      for (let i = 0; i < shown.length; i += 4) {
        if (Math.abs(shown[i]! - hidden[i]!) + Math.abs(shown[i + 1]! - hidden[i + 1]!) + Math.abs(shown[i + 2]! - hidden[i + 2]!) > 12) changed++;
      }
      checks.push({ layer: name, changed: changed / (shown.length / 4) });
    }
    app.paused = paused;
    return checks;
  });
}

describe("the sample's pictures", () => {
  it.each(["title", "wheel", "paint", "kiln"])("show in the scene %s where its documents put them", async (sceneId) => {
    await enter(sceneId);
    const checks = await pictureLayersDrawn();
    expect(checks.length).toBeGreaterThanOrEqual(2);
    // Layers overlap one another (a face over its body, flames in a firebox), so a picture needs only part of its box to show.
    const missing = checks.filter((check) => check.changed < 0.02).map((check) => check.layer);
    expect(missing).toEqual([]);
  });
});
