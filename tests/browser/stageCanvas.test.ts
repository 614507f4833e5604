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

/** The colour drawn at a virtual point, rendered now (the page keeps no drawing buffer between frames). */
function pixelAt(vx: number, vy: number): Promise<number[]> {
  return page.evaluate(
    ([x, y]) => {
      const { preview } = (window as unknown as StageWindow).stage;
      const gl = preview.renderer.gl;
      const area = preview.engine!.screenArea(preview.surface);
      preview.renderer.invalidate();
      preview.engine!.render(preview.renderer, preview.surface);
      const out = new Uint8Array(4);
      gl.readPixels(Math.round(area.padX + x! * area.scale), Math.round(preview.surface.h - (area.padY + y! * area.scale)), 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, out);
      return [...out];
    },
    [vx, vy],
  );
}

const TITLE = 0;

interface PressCase {
  scene: number;
  /** A change made before the press, as the body of a function of `studio`. */
  setup?: string;
  selected?: unknown;
  press: readonly [number, number];
  by: readonly [number, number];
  alt?: boolean;
  /** What to read afterwards, as an expression of `studio`. */
  read: string;
  expected: unknown;
  /** The selection afterwards, or as much of it as matters. */
  selects: unknown;
  /** The undo step the press made, null for none, absent when either may do. */
  label?: string | null;
  /** A virtual point whose colour the press changes (what was dragged now covers it, or left it). */
  pixel?: readonly [number, number];
}

describe("pressing on the canvas", () => {
  const cases: Record<string, PressCase> = {
    "the middle of a thin gauge moves it": {
      scene: WHEEL, press: [260, 50], by: [0, 100],
      read: `studio.project.gauges.find((g) => g.id === "form").rect`, expected: { x: 40, y: 136, w: 440, h: 28 },
      selects: { kind: "gauge", id: "form" }, label: "ゲージを動かす", pixel: [260, 160],
    },
    "near the bottom of a thin gauge resizes it from that edge": {
      scene: WHEEL, press: [260, 62], by: [0, 20],
      read: `studio.project.gauges.find((g) => g.id === "form").rect`, expected: { x: 40, y: 36, w: 440, h: 48 },
      selects: { kind: "gauge", id: "form" }, label: "ゲージを動かす", pixel: [260, 76],
    },
    "Alt on a gauge selects it without dragging": {
      scene: WHEEL, press: [260, 50], by: [0, 100], alt: true,
      read: `studio.project.gauges.find((g) => g.id === "form").rect`, expected: { x: 40, y: 36, w: 440, h: 28 },
      selects: { kind: "gauge", id: "form" }, label: null,
    },
    "the middle of a small selected button moves it": {
      scene: TITLE, setup: `studio.windowById("title_main").buttons[0].rect.w = 16;`,
      selected: { kind: "button", windowId: "title_main", index: 0 }, press: [818, 602], by: [100, 0],
      read: `studio.windowById("title_main").buttons[0].rect`, expected: { x: 910, y: 560, w: 16, h: 84 },
      selects: { kind: "button", windowId: "title_main", index: 0 }, label: "ボタンを動かす", pixel: [918, 602],
    },
    "the right edge of a small selected button grabs that edge": {
      scene: TITLE, setup: `studio.windowById("title_main").buttons[0].rect.w = 16;`,
      selected: { kind: "button", windowId: "title_main", index: 0 }, press: [826, 602], by: [50, 0],
      read: `studio.windowById("title_main").buttons[0].rect`, expected: { x: 810, y: 560, w: 66, h: 84 },
      selects: { kind: "button", windowId: "title_main", index: 0 }, label: "ボタンの大きさを変える", pixel: [860, 602],
    },
    "a part of an open popup is dragged, never the scene behind it": {
      scene: TITLE, selected: { kind: "button", windowId: "pop_help", index: 0, viewIndex: 0 }, press: [960, 871], by: [100, 0],
      read: `[studio.windowById("pop_help").views[0].buttons[0].rect, studio.windowById("title_main").layers[0]]`,
      expected: [{ x: 520, y: 700, w: 240, h: 72 }, expect.objectContaining({ name: "logo", x: 960, y: 250 })],
      selects: { kind: "button", windowId: "pop_help", index: 0, viewIndex: 0 }, label: "ボタンを動かす", pixel: [1100, 871],
    },
    "a press on an open popup over the logo reaches nothing behind it": {
      scene: TITLE, selected: { kind: "window", windowId: "pop_help" }, press: [960, 250], by: [96, 54],
      read: `studio.windowById("title_main").layers[0]`, expected: expect.objectContaining({ name: "logo", x: 960, y: 250 }),
      selects: expect.objectContaining({ windowId: "pop_help" }),
    },
    "inside the selected layer drags it, not the one lying over it": {
      scene: WHEEL, setup: `const layers = studio.windowById("wheel_ruler").layers; layers.push({ ...layers[0], name: "over" });`,
      selected: { kind: "layer", windowId: "wheel_ruler", index: 0 }, press: [180, 550], by: [0, 100],
      read: `studio.windowById("wheel_ruler").layers.map((layer) => [layer.name, layer.y])`,
      expected: [["ruler", 362], ["height_mark", 282], ["stage", 482], ["over", 262]],
      selects: { kind: "layer", windowId: "wheel_ruler", index: 0 }, label: "レイヤーを動かす",
    },
  };

  it.each(Object.entries(cases))("%s", async (_name, press) => {
    await openScene(press.scene);
    if (press.setup) await run(new Function("stage", `const studio = stage.studio; studio.edit("test", () => { ${press.setup} });`) as (stage: StageHandle) => void);
    if (press.selected) await select(press.selected);
    await page.waitForTimeout(50);
    const colourBefore = press.pixel ? await pixelAt(...press.pixel) : null;
    const depth = (await history()).depth;
    await drag(press.press[0], press.press[1], press.by[0], press.by[1], press.alt ? "Alt" : undefined);
    const read = run(new Function("stage", `const studio = stage.studio; return ${press.read};`) as (stage: StageHandle) => unknown);
    expect(await read).toEqual(press.expected);
    expect(await selection()).toEqual(press.selects);
    if (press.label !== undefined) expect(await history()).toMatchObject(press.label ? { depth: depth + 1, label: press.label } : { depth });
    if (press.pixel) {
      await page.waitForTimeout(50);
      expect(await pixelAt(...press.pixel)).not.toEqual(colourBefore);
    }
  });

  it("opens the popup of a selected part again after a reset closed it", async () => {
    await openScene(TITLE);
    await select({ kind: "button", windowId: "pop_help", index: 0, viewIndex: 0 });
    const popupOpen = () => page.waitForFunction(() => (window as unknown as StageWindow).stage.preview.engine!.openPopups.includes("pop_help"));
    await popupOpen();
    await page.click('.stage-bar button:text-is("最初から")');
    await page.waitForTimeout(100);
    await popupOpen();
    expect(await selection()).toEqual({ kind: "button", windowId: "pop_help", index: 0, viewIndex: 0 });
  });

  it("takes the keys back from a check box: arrows then nudge a gauge, Escape ends a drag", async () => {
    await openScene(WHEEL);
    await page.click(".stage-bar label.check >> nth=0");
    await page.click(".stage-bar label.check >> nth=0");
    const at = await pagePoint(260, 50);
    await page.mouse.click(at.x, at.y);
    expect(await selection()).toEqual({ kind: "gauge", id: "form" });
    for (let i = 0; i < 3; i++) await page.keyboard.press("ArrowLeft");
    await page.keyboard.press("Shift+ArrowDown");
    await page.waitForTimeout(700);
    const gauge = () => run((stage) => stage.studio.project.gauges.find((each) => each.id === "form")!.rect);
    expect(await gauge()).toEqual({ x: 37, y: 46, w: 440, h: 28 });
    expect(await history()).toMatchObject({ depth: 1, label: "キーで動かす" });

    await page.click(".stage-bar label.check >> nth=0");
    const from = await pagePoint(260, 50);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(from.x, from.y + 60, { steps: 3 });
    await page.keyboard.press("Escape");
    await page.mouse.up();
    expect(await gauge()).toEqual({ x: 37, y: 46, w: 440, h: 28 });
    expect((await history()).depth).toBe(1);
  });
});

describe("centring from the inspector", () => {
  // The window and its first layer start off centre with every kind of anchor and pivot; the button
  // must leave the drawn centre on the screen's (or the window canvas's) centre.
  const cases: [string, { kind: "window" | "layer"; anchor: string; pivot: string; button: string }][] = [
    ["a window anchored bottom right, pivot top left", { kind: "window", anchor: "bottomRight", pivot: "topLeft", button: "画面の中央へ" }],
    ["a window anchored at the centre, pivot bottom right", { kind: "window", anchor: "center", pivot: "bottomRight", button: "画面の中央へ" }],
    ["a window anchored top right, pivot left", { kind: "window", anchor: "topRight", pivot: "left", button: "画面の中央へ" }],
    ["a layer anchored bottom right, pivot top left", { kind: "layer", anchor: "bottomRight", pivot: "topLeft", button: "中央へ" }],
    ["a layer anchored left, pivot bottom", { kind: "layer", anchor: "left", pivot: "bottom", button: "中央へ" }],
  ];

  it.each(cases)("%s ends drawn centred, one step", async (_name, item) => {
    await openScene(WHEEL);
    await run(
      new Function(
        "stage",
        `const window = stage.studio.windowById("wheel_ruler");
        stage.studio.edit("test", () => {
          if (${JSON.stringify(item.kind)} === "window") Object.assign(window, { anchor: ${JSON.stringify(item.anchor)}, pivot: ${JSON.stringify(item.pivot)} });
          else Object.assign(window.layers[0], { anchor: ${JSON.stringify(item.anchor)}, align: ${JSON.stringify(item.pivot)}, x: 17, y: -23 });
        });`,
      ) as (stage: StageHandle) => void,
    );
    await select(item.kind === "window" ? { kind: "window", windowId: "wheel_ruler" } : { kind: "layer", windowId: "wheel_ruler", index: 0 });
    await page.waitForTimeout(50);
    const depth = (await history()).depth;
    await page.click(`[data-control="centre"] button:text-is("${item.button}")`);
    await page.waitForTimeout(50);
    const placed = await run((stage) => {
      const { engine, surface } = stage.preview;
      const window = engine!.windowById("wheel_ruler")!;
      const rect = engine!.selectionRect(surface)!;
      const area = engine!.screenArea(surface);
      const fit = engine!.windowFit(window, surface);
      const canvas = window.canvas ?? { w: 0, h: 0 };
      return {
        centre: { x: rect.x + rect.w / 2, y: rect.y + rect.h / 2 },
        screen: { x: area.padX + 960 * area.scale, y: area.padY + 540 * area.scale },
        canvas: { x: fit.offsetX + (canvas.w / 2) * fit.scale, y: fit.offsetY + (canvas.h / 2) * fit.scale },
      };
    });
    const target = item.kind === "window" ? placed.screen : placed.canvas;
    expect(placed.centre.x).toBeCloseTo(target.x, 0);
    expect(placed.centre.y).toBeCloseTo(target.y, 0);
    expect(await history()).toMatchObject({ depth: depth + 1 });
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

  it("validates after an edit made once play mode stopped in the middle of a dialogue", async () => {
    await openScene(TITLE);
    await run((stage) => {
      stage.preview.settings.mode.value = "play";
      stage.preview.engine!.actions.runEffects([{ type: "say", id: "dlg_title_hello" }]);
    });
    await page.waitForFunction(() => (window as unknown as StageWindow).stage.preview.engine!.sceneBusy, null, { timeout: 10_000 });
    await run((stage) => (stage.preview.settings.mode.value = "edit"));
    await countValidations();
    await run((stage) => stage.studio.edit("題名", () => (stage.studio.project.meta.title += "!")));
    await page.waitForTimeout(600);
    expect(await run((stage) => stage.preview.engine!.sceneBusy)).toBe(true);
    expect(await validations()).toBe(1);
  });

  it("says in the status line what the exported game would do with a web page the game opens", async () => {
    await openScene(TITLE);
    await run((stage) => {
      stage.preview.settings.mode.value = "play";
      stage.preview.engine!.runUIAction({ type: "openUrl", url: "https://example.com/" });
    });
    await page.waitForFunction(() => document.querySelector(".stage-note")?.textContent?.includes("書き出したゲームは https://example.com/ を既定のブラウザで開きます"));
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

describe("starting the preview", () => {
  it("draws the stage before any sound has arrived and takes the sounds once they do", async () => {
    const context = await browser.newContext({ viewport: { width: 1400, height: 860 } });
    let release!: () => void;
    const held = new Promise<void>((resolve) => (release = resolve));
    await context.route("**/audio/**", async (route) => {
      await held;
      await route.continue();
    });
    const early = await context.newPage();
    await early.goto(server.origin + "/studio.html");
    await early.waitForFunction(() => (window as unknown as StageWindow).pokira?.app.preview.ready.value, null, { timeout: 30_000 });
    const sounds = () => early.evaluate(() => (window as unknown as StageWindow).pokira.app.preview.audio.lastReport);
    // Two animation frames after the start: the first frame has been drawn.
    await early.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    expect((await sounds()).requested).toBe(0);
    release();
    await early.waitForFunction(() => (window as unknown as StageWindow).pokira.app.preview.audio.lastReport.loaded > 0);
    expect(await sounds()).toMatchObject({ failed: [] });
    await context.close();
  });
});
