// The studio page on a served copy of the sample, opened afresh for every test of a file, with its store
// and preview at hand and points of the virtual screen turned into page pixels for real pointer input.
import { rm } from "node:fs/promises";
import type { Browser, Page } from "playwright-core";
import { afterAll, afterEach, beforeAll, beforeEach } from "vitest";
import type { Preview } from "../../studio/canvas/Preview";
import type { StudioHandle } from "../../studio/shell/debugHandle";
import type { StudioStore } from "../../studio/store/StudioStore";
import { launchChromium, type TestServer } from "./harness";
import { openStudio, studioFolder, studioServer } from "./studioPage";

export interface StageHandle {
  studio: StudioStore;
  preview: Preview;
}

export type StageWindow = Window & { pokira: StudioHandle; stage: StageHandle };

export interface StagePage {
  readonly page: Page;
  /** Runs `body` in the page with the stage handle; it must not close over test values. */
  run<T>(body: (stage: StageHandle) => T): Promise<T>;
  /** A point of the virtual screen in page pixels. */
  pagePoint(vx: number, vy: number): Promise<{ x: number; y: number }>;
}

export function stagePagePerTest(): StagePage {
  let browser: Browser;
  let folder: string;
  let server: TestServer;
  let page: Page;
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
  beforeEach(async () => {
    page = await openStudio(browser, server);
    await page.waitForFunction(
      () => {
        const handle = (window as unknown as StageWindow).pokira;
        if (!handle?.app.preview.ready.value) return false;
        (window as unknown as StageWindow).stage = { studio: handle.studio, preview: handle.app.preview };
        return true;
      },
      null,
      { timeout: 30_000 },
    );
  });
  afterEach(() => page.context().close());
  return {
    get page() {
      return page;
    },
    run: <T>(body: (stage: StageHandle) => T) => page.evaluate(`(${body.toString()})(window.stage)`) as Promise<T>,
    pagePoint: (vx, vy) =>
      page.evaluate(
        ([x, y]) => {
          const { preview } = (window as unknown as StageWindow).stage;
          const box = preview.canvas.getBoundingClientRect();
          const area = preview.engine!.screenArea(preview.surface);
          const k = box.width / preview.surface.w;
          return { x: box.left + (area.padX + x! * area.scale) * k, y: box.top + (area.padY + y! * area.scale) * k };
        },
        [vx, vy],
      ),
  };
}
