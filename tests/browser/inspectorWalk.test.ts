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
  await page.waitForFunction(() => (window as unknown as StudioWindow).pokira?.store.loaded === true);
});

afterAll(async () => {
  await browser?.close();
  await server?.close();
  if (folder) await rm(folder, { recursive: true, force: true });
});

type Json = unknown;

const documents = (): Promise<{ files: string; undo: number }> =>
  page.evaluate(() => {
    const { store } = (window as unknown as StudioWindow).pokira;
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
];

/** The scene each selection is walked in: the commands live in the paint scene. */
const sceneOf = (selection: Selection) => (selection.kind === "command" ? 2 : 1);

describe("the generic walk", () => {
  it.each(WALKED.map((selection) => ({ selection, name: JSON.stringify(selection) })))("writes every field of $name where it belongs and undoes it", async ({ selection }) => {
    await page.evaluate(
      ({ selection, scene }) => {
        const { store } = (window as unknown as StudioWindow).pokira;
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
      // Every change lies inside the record that holds the key, or is that record being made.
      const holder = changed.find((path) => path.includes(key))?.slice(0, changed.find((path) => path.includes(key))!.lastIndexOf(key));
      for (const path of changed) {
        const inside = holder !== undefined && (holder.every((part, at) => path[at] === part) || path.every((part, at) => holder[at] === part));
        expect(inside, `${where} changed ${path.join(".")}`).toBe(true);
      }
      await page.evaluate(() => (window as unknown as StudioWindow).pokira.store.undo());
      expect((await documents()).files, where).toBe(before.files);
      walked++;
    }
    expect(walked).toBeGreaterThan(0);
  });
});
