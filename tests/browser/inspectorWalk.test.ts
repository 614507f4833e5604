// Every field of the inspector's forms on the sample, one by one through its control: a legal value
// changes the document only inside the record that holds the field's key, as one step, and one undo
// gives back byte-identical files.
import { rm } from "node:fs/promises";
import type { Browser, Locator, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { StudioHandle } from "../../studio/shell/debugHandle";
import type { Selection } from "../../studio/store/Selection";
import { launchChromium, type TestServer } from "./harness";
import { openStudio, studioFolder, studioServer } from "./studioPage";

type StudioWindow = Window & { pokira: StudioHandle };

let browser: Browser;
let folder: string;
let server: TestServer;
let page: Page;

beforeAll(async () => {
  folder = await studioFolder();
  server = await studioServer(folder);
  browser = await launchChromium();
  page = await openStudio(browser, server);
  await page.waitForFunction(() => (window as unknown as StudioWindow).pokira?.studio.loaded === true);
});

afterAll(async () => {
  await browser?.close();
  await server?.close();
  if (folder) await rm(folder, { recursive: true, force: true });
});

type Json = unknown;

const documents = (): Promise<{ files: string; undo: number }> =>
  page.evaluate(() => {
    const { studio: store } = (window as unknown as StudioWindow).pokira;
    return { files: JSON.stringify(store.serialize()), undo: store.undoDepth };
  });

/** The paths (file, then keys) at which two serialised projects differ; a missing or added record is one path. */
function differences(before: string, after: string): string[][] {
  const a = JSON.parse(before) as { path: string; text: string }[];
  const b = JSON.parse(after) as { path: string; text: string }[];
  const paths: string[][] = [];
  const walk = (x: Json, y: Json, path: string[]) => {
    if (JSON.stringify(x) === JSON.stringify(y)) return;
    if (typeof x !== "object" || typeof y !== "object" || x === null || y === null || Array.isArray(x) !== Array.isArray(y)) {
      paths.push(path);
      return;
    }
    const keys = new Set([...Object.keys(x), ...Object.keys(y)]);
    for (const key of keys) walk((x as Record<string, Json>)[key], (y as Record<string, Json>)[key], [...path, key]);
  };
  a.forEach((file, index) => walk(JSON.parse(file.text), JSON.parse(b[index]!.text), [file.path]));
  return paths;
}

/** Writes a legal value through the control; false when the control offers nothing else to choose. */
async function writeThrough(control: Locator, kind: string, key: string): Promise<boolean> {
  switch (kind) {
    case "text": {
      const box = control.locator("input, textarea").first();
      const text = key === "color" ? "#123456" : key === "src" ? "audio/se/click.wav" : "12";
      await box.fill((await box.inputValue()) === text ? "13" : text);
      await box.blur();
      return true;
    }
    case "number": {
      const box = control.locator("input").first();
      await box.fill((await box.inputValue()) === "7" ? "8" : "7");
      await box.blur();
      return true;
    }
    case "check":
      await control.locator("input").click();
      return true;
    case "colour": {
      const box = control.locator("input[type=text]");
      await box.fill((await box.inputValue()) === "#123456" ? "#654321" : "#123456");
      return true;
    }
    case "select": {
      const select = control.locator("select").first();
      const choice = await select.evaluate((element: HTMLSelectElement) => [...element.options].findIndex((option, index) => index !== element.selectedIndex && !option.disabled));
      if (choice < 0) return false;
      await select.selectOption({ index: choice });
      return true;
    }
    default:
      return false;
  }
}

const WALKED: Selection[] = [
  { kind: "project" },
  { kind: "gauge", id: "form" },
  { kind: "state", id: "potStage" },
  { kind: "flag", id: "first_touch" },
  { kind: "param", id: "speed" },
  { kind: "setting", id: "showGuide" },
  { kind: "difficulty", id: "easy" },
  { kind: "audio", id: "se_click" },
  { kind: "action", id: "act_raise" },
  { kind: "reaction", id: "re_refuse" },
  { kind: "dialogue", id: "dlg_wheel_intro" },
  { kind: "scene", index: 1 },
  { kind: "confirm" },
  { kind: "dialog", id: "dlg_config" },
  { kind: "command", id: "cmd_brush" },
  { kind: "window", windowId: "wheel_main" },
  { kind: "view", windowId: "wheel_main", index: 0 },
  { kind: "slider", windowId: "wheel_main", index: 0 },
  { kind: "layer", windowId: "wheel_main", index: 0, viewIndex: 0 },
  { kind: "hotspot", windowId: "wheel_main", index: 0, viewIndex: 0 },
  { kind: "button", windowId: "wheel_main", index: 0, viewIndex: 0 },
  { kind: "layer", windowId: "wheel_ruler", index: 0 },
  { kind: "button", windowId: "ui_bar", index: 0 },
  { kind: "window", windowId: "pop_help" },
];

/**
 * A window of the wheel scene holding every kind of part the sample lacks: a group, a text layer, a
 * circle and a polygon hotspot with each input, buttons of every action type, a volume slider.
 */
const FIXTURE_WINDOW = {
  id: "fixture_win",
  title: "見本",
  rect: { x: 0, y: 0, w: 0.5, h: 0.5 },
  canvas: { w: 400, h: 300 },
  groups: [{ id: "grp_fixture", name: "まとまり", direction: "row", x: 10, y: 10 }],
  layers: [
    { name: "絵", part: "body", variants: ["wheel/bg", { id: "wheel/pot_0", x: 4, y: 2 }], x: 0, y: 0, group: "grp_fixture" },
    { name: "文字", part: "text", variants: [], x: 20, y: 20, text: { value: "Lv{}", size: 20, strokeWidth: 2, state: "potStage" } },
  ],
  hotspots: [
    { id: "hs_circle", label: "円", shape: { type: "circle", cx: 100, cy: 100, r: 30 }, bindings: [{ input: "hold", ms: 700, action: "act_center" }, { input: "drag", dir: "up", distance: 60, action: "act_center" }] },
    { id: "hs_poly", label: "多角形", shape: { type: "poly", points: [[0, 0], [50, 0], [50, 50]] }, bindings: [{ input: "stroke", axis: "y", distance: 40, action: "act_center" }] },
  ],
  buttons: [
    { id: "btn_auto", label: "オート", rect: { x: 0, y: 0, w: 80, h: 30 }, action: { type: "setAuto", on: true, track: "left" }, group: "grp_fixture", dimOnUse: true, iconImage: "common/button" },
    { id: "btn_speed", label: "速さ", rect: { x: 0, y: 40, w: 80, h: 30 }, action: { type: "autoSpeedStep", delta: -0.25 } },
    { id: "btn_scene", label: "移動", rect: { x: 0, y: 80, w: 80, h: 30 }, action: { type: "ui", action: { type: "gotoScene", id: "kiln", confirm: "行きますか？", set: [{ id: "potStage", value: 1 }, { id: "first_touch", value: true }], grant: [{ id: "form", amount: 5 }] } } },
    { id: "btn_toggle", label: "オート", rect: { x: 0, y: 120, w: 80, h: 30 }, action: { type: "toggleAuto" } },
  ],
  sliders: [{ id: "slider_se", rect: { x: 0, y: 200, w: 200, h: 20 }, min: 0, max: 1, initial: 1, volume: "se" }],
};

const FIXTURE: Selection[] = [
  { kind: "group", windowId: "fixture_win", index: 0 },
  { kind: "layer", windowId: "fixture_win", index: 0 },
  { kind: "layer", windowId: "fixture_win", index: 1 },
  { kind: "hotspot", windowId: "fixture_win", index: 0 },
  { kind: "hotspot", windowId: "fixture_win", index: 1 },
  { kind: "button", windowId: "fixture_win", index: 0 },
  { kind: "button", windowId: "fixture_win", index: 1 },
  { kind: "button", windowId: "fixture_win", index: 2 },
  { kind: "button", windowId: "fixture_win", index: 3 },
  { kind: "slider", windowId: "fixture_win", index: 0 },
];

/** The scene each selection is walked in: the commands live in the paint scene. */
const sceneOf = (selection: Selection) => (selection.kind === "command" ? 2 : 1);

/**
 * A walk writes, compares and undoes every field of a form one after another (the project's form has
 * dozens), so it takes far longer than one step; on a busy machine with the other test files running
 * beside it, the suite's timeout would cut it off half-way though nothing hangs.
 */
const WALK_TIMEOUT_MS = 300_000;

describe("the generic walk", () => {
  beforeAll(async () => {
    // Put in place without a step, so that undoing every step of a walk keeps it.
    await page.evaluate((fixture) => {
      const { studio: store } = (window as unknown as StudioWindow).pokira;
      store.scenes[1]!.windows.push(fixture as never);
      store.touch();
    }, FIXTURE_WINDOW);
  });

  it.each([...WALKED, ...FIXTURE].map((selection) => ({ selection, name: JSON.stringify(selection) })))("writes every field of $name where it belongs and undoes it", async ({ selection }) => {
    await page.evaluate(
      ({ selection, scene }) => {
        const { studio: store } = (window as unknown as StudioWindow).pokira;
        while (store.undoDepth > 0) store.undo();
        store.selectScene(scene);
        store.setSelection(selection.kind === "scene" ? { kind: "scene", index: scene } : selection);
      },
      { selection, scene: sceneOf(selection) },
    );
    const fields = page.locator(".form [data-control][data-key]");
    await expect.poll(() => fields.count()).toBeGreaterThan(0);
    const count = await fields.count();
    let walked = 0;
    for (let index = 0; index < count; index++) {
      const control = fields.nth(index);
      const [kind, key] = await control.evaluate((element) => [element.getAttribute("data-control")!, element.getAttribute("data-key")!]);
      const before = await documents();
      if (!(await writeThrough(control, kind, key))) continue;
      const after = await documents();
      const changed = differences(before.files, after.files);
      const where = `${kind} ${key} (field ${index})`;
      expect(changed.length, where).toBeGreaterThan(0);
      expect(after.undo - before.undo, where).toBe(1);
      // Every change lies inside the record that holds the key (or, for a field that writes several keys
      // or makes its record, the record of the first change), or is that record being made.
      const keyed = changed.find((path) => path.includes(key));
      const holder = keyed ? keyed.slice(0, keyed.lastIndexOf(key)) : changed[0]!.slice(0, -1);
      for (const path of changed) {
        const inside = holder !== undefined && (holder.every((part, at) => path[at] === part) || path.every((part, at) => holder[at] === part));
        expect(inside, `${where} changed ${path.join(".")}`).toBe(true);
      }
      await page.evaluate(() => (window as unknown as StudioWindow).pokira.studio.undo());
      expect((await documents()).files, where).toBe(before.files);
      walked++;
    }
    expect(walked).toBeGreaterThan(0);
  }, WALK_TIMEOUT_MS);
});
