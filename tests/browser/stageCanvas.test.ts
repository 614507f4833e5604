import { rm } from "node:fs/promises";
import type { Browser, Page } from "playwright-core";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from "vitest";
import type { Layer, Rect } from "../../engine/content/types";
import type { Preview } from "../../studio/canvas/Preview";
import type { StudioHandle } from "../../studio/shell/debugHandle";
import type { StudioStore } from "../../studio/store/StudioStore";
import { launchChromium, type TestServer } from "./harness";
import { openStudio, studioFolder, studioServer } from "./studioPage";

// The studio page on the sample in page-only mode, driven with real pointer events on its canvas.

interface StageHandle {
  studio: StudioStore;
  preview: Preview;
}

type StageWindow = Window & { pokira: StudioHandle; stage: StageHandle };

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

/** Makes scene `index` active and waits until the preview shows it; snapping off unless asked. */
async function openScene(index: number, grid = { show: false, snap: false, size: 8 }): Promise<void> {
  await page.evaluate(
    ([sceneIndex, gridSettings]) => {
      const { studio, preview } = (window as unknown as StageWindow).stage;
      preview.settings.grid.value = gridSettings as never;
      studio.selectScene(sceneIndex as number);
    },
    [index, grid] as const,
  );
  await page.waitForFunction((sceneIndex) => {
    const { studio, preview } = (window as unknown as StageWindow).stage;
    return preview.engine!.scene === studio.scenes[sceneIndex] && !preview.switching;
  }, index);
  await canvasSettled();
}

/** Waits until the canvas has kept its place and size for a few frames. */
async function canvasSettled(): Promise<void> {
  await page.waitForFunction(() => {
    const state = window as unknown as { lastBox?: string; sameFor?: number };
    const box = JSON.stringify((window as unknown as StageWindow).stage.preview.canvas.getBoundingClientRect());
    state.sameFor = box === state.lastBox ? (state.sameFor ?? 0) + 1 : 0;
    state.lastBox = box;
    return state.sameFor >= 5;
  }, null, { polling: 50 });
}

/** A point of the virtual screen in page pixels. */
function pagePoint(vx: number, vy: number): Promise<{ x: number; y: number }> {
  return page.evaluate(
    ([x, y]) => {
      const { preview } = (window as unknown as StageWindow).stage;
      const box = preview.canvas.getBoundingClientRect();
      const area = preview.engine!.screenArea(preview.surface);
      const k = box.width / preview.surface.w;
      return { x: box.left + (area.padX + x! * area.scale) * k, y: box.top + (area.padY + y! * area.scale) * k };
    },
    [vx, vy],
  );
}

/** Presses at a virtual point, moves by (dx, dy) virtual pixels in a few steps and releases. */
async function drag(vx: number, vy: number, dx: number, dy: number, modifier?: "Shift" | "Alt"): Promise<void> {
  const from = await pagePoint(vx, vy);
  const to = await pagePoint(vx + dx, vy + dy);
  await page.mouse.move(from.x, from.y);
  if (modifier) await page.keyboard.down(modifier);
  await page.mouse.down();
  if (modifier) await page.keyboard.up(modifier);
  await page.mouse.move(to.x, to.y, { steps: 4 });
  await page.mouse.up();
}

async function altPress(vx: number, vy: number): Promise<void> {
  const at = await pagePoint(vx, vy);
  await page.mouse.move(at.x, at.y);
  await page.keyboard.down("Alt");
  await page.mouse.down();
  await page.mouse.up();
  await page.keyboard.up("Alt");
}

function run<T>(body: (stage: StageHandle) => T): Promise<T> {
  return page.evaluate(`(${body.toString()})(window.stage)`) as Promise<T>;
}

const selection = () => run((stage) => stage.studio.selection);
const history = () => run((stage) => ({ depth: stage.studio.undoDepth, label: stage.studio.lastEdit }));
const undo = () => run((stage) => stage.studio.undo());
const windowRect = (id: string) => run(new Function("stage", `return stage.studio.windowById(${JSON.stringify(id)}).rect`) as (stage: StageHandle) => Rect);
const select = (value: unknown) => run(new Function("stage", `stage.studio.setSelection(${JSON.stringify(value)})`) as (stage: StageHandle) => void);

const WHEEL = 1;
// wheel_ruler covers x 60…300 and y 270…810 of the 1920 × 1080 screen.
const RULER: Rect = { x: 0.03125, y: 0.25, w: 0.125, h: 0.5 };

describe("dragging a window", () => {
  const fx = 96 / 1920;
  const fy = 54 / 1080;
  it.each([
    // handle, press point (virtual), expected change of x, y, w, h in fractions
    ["move (Shift)", [180, 540], [fx, fy, 0, 0]],
    ["e", [300, 540], [0, 0, fx, 0]],
    ["w", [60, 540], [fx, 0, -fx, 0]],
    ["n", [180, 270], [0, fy, 0, -fy]],
    ["s", [180, 810], [0, 0, 0, fy]],
    ["ne", [300, 270], [0, fy, fx, -fy]],
    ["nw", [60, 270], [fx, fy, -fx, -fy]],
    ["se", [300, 810], [0, 0, fx, fy]],
    ["sw", [60, 810], [fx, 0, -fx, fy]],
  ] as const)("%s changes the rectangle in one undo step, and undo restores it", async (handle, [vx, vy], [cx, cy, cw, ch]) => {
    await openScene(WHEEL);
    await select({ kind: "window", windowId: "wheel_ruler" });
    await drag(vx, vy, 96, 54, handle.startsWith("move") ? "Shift" : undefined);
    const rect = await windowRect("wheel_ruler");
    expect(rect.x).toBeCloseTo(RULER.x + cx, 5);
    expect(rect.y).toBeCloseTo(RULER.y + cy, 5);
    expect(rect.w).toBeCloseTo(RULER.w + cw, 5);
    expect(rect.h).toBeCloseTo(RULER.h + ch, 5);
    expect(await history()).toEqual({ depth: 1, label: "ウィンドウを動かす" });
    await undo();
    expect(await windowRect("wheel_ruler")).toEqual(RULER);
  });

  it("stops at the minimum size, snaps its edges to the grid, and a plain press inside picks a part", async () => {
    await openScene(WHEEL, { show: true, snap: true, size: 50 });
    await select({ kind: "window", windowId: "wheel_ruler" });
    await drag(300, 540, -1000, 0);
    expect((await windowRect("wheel_ruler")).w).toBeCloseTo(0.05, 6);
    await undo();
    // The right edge at 300 + 37 snaps to 350; the rest stays.
    await drag(300, 540, 37, 0);
    const snapped = await windowRect("wheel_ruler");
    expect(snapped.x * 1920 + snapped.w * 1920).toBeCloseTo(350, 2);
    expect(snapped.x).toBeCloseTo(RULER.x, 6);
    await undo();
    await drag(180, 550, 0, 0);
    expect(await selection()).toMatchObject({ kind: "layer", windowId: "wheel_ruler" });
    expect((await history()).depth).toBe(0);
  });

  it("leaves no edit and no undo step when Escape cancels it", async () => {
    await openScene(WHEEL);
    await select({ kind: "window", windowId: "wheel_ruler" });
    const from = await pagePoint(300, 540);
    const to = await pagePoint(400, 540);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, to.y, { steps: 3 });
    expect((await windowRect("wheel_ruler")).w).toBeGreaterThan(RULER.w);
    await page.keyboard.press("Escape");
    await page.mouse.up();
    expect(await windowRect("wheel_ruler")).toEqual(RULER);
    expect((await history()).depth).toBe(0);
  });
});

describe("dragging parts", () => {
  /** Shrinks wheel_ruler to half its width, so that its 240 × 540 canvas is drawn at half size. */
  async function halfSizeRuler(): Promise<void> {
    await openScene(WHEEL);
    await run((stage) => stage.studio.edit("test", () => (stage.studio.windowById("wheel_ruler")!.rect.w = 0.0625)));
  }

  const ruler = () => run((stage) => stage.studio.windowById("wheel_ruler")!.layers[0]! as Layer);

  it("moves a layer of a fitted window in its canvas units and changes the pixels where it was", async () => {
    await halfSizeRuler();
    const before = await ruler();
    const pixel = () =>
      run((stage) => {
        const { preview } = stage;
        const gl = preview.renderer.gl;
        const area = preview.engine!.screenArea(preview.surface);
        // Drawn now, even if the batcher saw this frame already, and read at once: the page keeps no
        // drawing buffer between frames.
        preview.renderer.invalidate();
        preview.engine!.render(preview.renderer, preview.surface);
        const out = new Uint8Array(4);
        // The ruler's centre: the canvas is 120 × 270 from (60, 405), the ruler at (120, 280) of it.
        gl.readPixels(Math.round(area.padX + 120 * area.scale), Math.round(preview.surface.h - (area.padY + 545 * area.scale)), 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, out);
        return [...out];
      });
    const colourBefore = await pixel();
    await drag(120, 545, 40, 10);
    expect(await ruler()).toMatchObject({ x: before.x + 80, y: before.y + 20 });
    await page.waitForTimeout(100);
    expect(await pixel()).not.toEqual(colourBefore);
    expect(await history()).toMatchObject({ depth: 2, label: "レイヤーを動かす" });
    await undo();
    expect(await ruler()).toMatchObject({ x: before.x, y: before.y });
  });

  it("puts a centred layer's drawn centre on the grid when snapping", async () => {
    await openScene(WHEEL, { show: true, snap: true, size: 8 });
    await drag(180, 550, 13, 7);
    const centre = await run((stage) => {
      const { studio, preview } = stage;
      const engine = preview.engine!;
      const window = studio.windowById("wheel_ruler")!;
      const layer = window.layers[0]!;
      const box = engine.layerBox(layer, engine.variantIndex(layer), window.canvas, { layers: window.layers, groups: [], hotspots: [], buttons: [] })!;
      const fit = engine.windowFitVirtual(window);
      return { x: fit.offsetX + (box.x + box.w / 2) * fit.scale, y: fit.offsetY + (box.y + box.h / 2) * fit.scale };
    });
    expect(centre.x % 8).toBeCloseTo(0, 6);
    expect(centre.y % 8).toBeCloseTo(0, 6);
  });

  it("cycles through stacked parts with Alt+press without dragging", async () => {
    await openScene(WHEEL);
    await run((stage) =>
      stage.studio.edit("test", () => {
        const layers = stage.studio.windowById("wheel_ruler")!.layers;
        layers.push({ ...layers[0]!, name: "copy1" }, { ...layers[0]!, name: "copy2" });
      }),
    );
    const picked: unknown[] = [];
    for (let i = 0; i < 4; i++) {
      await altPress(180, 550);
      picked.push(((await selection()) as { index: number }).index);
    }
    // Top-most first: the two copies lie over the ruler.
    expect(picked).toEqual([4, 3, 0, 4]);
    expect((await history()).depth).toBe(1);
  });

  it("drags, inserts and deletes polygon vertices, each gesture one step", async () => {
    await openScene(WHEEL);
    await run((stage) =>
      stage.studio.edit("test", () => {
        stage.studio.windowById("wheel_ruler")!.hotspots = [
          { id: "hs_poly", label: "多角", shape: { type: "poly", points: [[20, 20], [220, 20], [220, 220], [20, 220]] }, bindings: [] },
        ];
      }),
    );
    await select({ kind: "hotspot", windowId: "wheel_ruler", index: 0 });
    const points = () => run((stage) => (stage.studio.windowById("wheel_ruler")!.hotspots![0]!.shape as { points: number[][] }).points);
    // The canvas is drawn at scale 1 from (60, 270): vertex 3 (220, 220) is at (280, 490).
    await drag(280, 490, 10, -5);
    expect((await points())[2]).toEqual([230, 215]);
    // The midpoint of the top edge: a new vertex after vertex 1, dragged within the same step.
    await drag(180, 290, 0, -10);
    expect(await points()).toEqual([[20, 20], [120, 10], [220, 20], [230, 215], [20, 220]]);
    expect(await history()).toMatchObject({ depth: 3, label: "頂点を追加" });
    await altPress(180, 280);
    expect((await points()).length).toBe(4);
    expect((await history()).label).toBe("頂点を削除");
    await run((stage) => stage.studio.edit("test", () => ((stage.studio.windowById("wheel_ruler")!.hotspots![0]!.shape as { points: number[][] }).points.length = 3)));
    await altPress(80, 290);
    expect((await points()).length).toBe(3);
    await undo();
    await undo();
    expect((await points())[1]).toEqual([120, 10]);
  });

  it("nudges with the arrow keys, a burst being one step", async () => {
    await openScene(WHEEL);
    await select({ kind: "layer", windowId: "wheel_ruler", index: 0 });
    const before = await ruler();
    for (let i = 0; i < 5; i++) await page.keyboard.press("ArrowRight");
    await page.keyboard.press("Shift+ArrowDown");
    await page.waitForTimeout(700);
    expect(await ruler()).toMatchObject({ x: before.x + 5, y: before.y + 10 });
    expect(await history()).toEqual({ depth: 1, label: "キーで動かす" });
    await undo();
    expect(await ruler()).toMatchObject({ x: before.x, y: before.y });
  });
});

describe("validation and test play", () => {
  /** Counts the validations from now on: each one ends by storing its issues. */
  const countValidations = () =>
    run((stage) => {
      const counted = window as unknown as { validations: number };
      counted.validations = 0;
      const store = stage.studio;
      const setIssues = store.setIssues.bind(store);
      store.setIssues = (issues) => {
        counted.validations++;
        setIssues(issues);
      };
    });
  const validations = () => page.evaluate(() => (window as unknown as { validations: number }).validations);

  it("validates once after a burst of edits, and not while the preview switches scenes", async () => {
    await countValidations();
    await run((stage) => {
      for (let i = 0; i < 10; i++) stage.studio.edit("題名", () => (stage.studio.project.meta.title += "!"));
    });
    await page.waitForTimeout(600);
    expect(await validations()).toBe(1);

    await page.route("**/assets/kiln/**", async (route) => {
      await new Promise((done) => setTimeout(done, 1200));
      await route.continue();
    });
    await run((stage) => stage.studio.selectScene(3));
    await page.waitForTimeout(700);
    expect(await run((stage) => stage.preview.switching)).toBe(true);
    expect(await validations()).toBe(1);
    await page.waitForFunction(() => !(window as unknown as StageWindow).stage.preview.switching, null, { timeout: 20_000 });
    await page.waitForTimeout(600);
    expect(await validations()).toBe(2);
  });

  it("lists issues over the preview, and a row with a place selects it", async () => {
    await openScene(WHEEL);
    await run((stage) => {
      stage.studio.edit("絵を外す", () => (stage.studio.windowById("wheel_ruler")!.layers[0]!.variants = ["wheel/none_such"]));
      stage.preview.settings.issuesShown.value = true;
    });
    await page.waitForSelector(".issue-site", { timeout: 5000 });
    const head = await page.textContent(".issues-head");
    expect(head).toMatch(/^▾検証結果 — エラー [1-9]\d* \/ 警告 \d+$/);
    await page.click(".issue-site >> nth=0");
    const site = await run((stage) => stage.studio.issues.find((issue) => issue.site)!.site!);
    expect(await selection()).toMatchObject({ kind: site.at });
    await page.click(".issues-head");
    expect(await page.$(".issue")).toBeNull();
  });

  it("sets a gauge from the test panel through its thresholds in order, keeping the other gauges", async () => {
    await openScene(WHEEL);
    await run((stage) => stage.preview.engine!.world.addGauge("water", -15));
    await page.waitForSelector('[data-gauge="form"] input');
    await page.$eval('[data-gauge="form"] input', (input) => {
      (input as HTMLInputElement).value = "80";
      input.dispatchEvent(new Event("input", { bubbles: true }));
    });
    const world = await run((stage) => {
      const { world } = stage.preview.engine!;
      return { form: world.gauge("form"), water: world.gauge("water"), thresholds: world.events.filter((event) => event.kind === "threshold").map((event) => event.message) };
    });
    expect(world).toMatchObject({ form: 80, water: 45 });
    expect(world.thresholds.map((message) => message.match(/(\d+)%/)![1])).toEqual(["30", "60"]);
    await page.waitForFunction(() => document.querySelector('[data-gauge="form"] .test-value')?.textContent === "80.0%");
  });

  it("draws the stage the test panel's Lv＋ gives while editing, and stays still otherwise", async () => {
    await openScene(WHEEL);
    await run((stage) => {
      const engine = stage.preview.engine!;
      const render = engine.render.bind(engine);
      (window as unknown as { drawn: number }).drawn = 0;
      engine.render = (...args: Parameters<typeof render>) => {
        (window as unknown as { drawn: number }).drawn++;
        return render(...args);
      };
    });
    const drawn = () => page.evaluate(() => (window as unknown as { drawn: number }).drawn);
    await page.waitForTimeout(200);
    const still = await drawn();
    await page.waitForTimeout(200);
    expect(await drawn()).toBe(still);
    const before = await run((stage) => stage.preview.engine!.world.state("potStage"));
    await page.locator('[data-state="potStage"] button', { hasText: "Lv＋" }).click();
    await expect.poll(() => run((stage) => stage.preview.engine!.world.state("potStage"))).toBe(before + 1);
    await expect.poll(drawn).toBeGreaterThan(still);
  });
});
