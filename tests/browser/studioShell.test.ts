// The studio shell in page-only mode, in Chromium against the real studio page: start-up and its
// failures, preferences shaping the page, splitters, shortcuts, tooltips, toasts and the menu.
import { rm } from "node:fs/promises";
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { openStudio, sampleStudioPerFile, studioFolder, studioServer } from "./studioPage";

const sample = sampleStudioPerFile();
let page: Page;
// The menu button by its role: the shell's tooltip holds its title aside while the pointer is over it.
const MENU_BUTTON = '[aria-haspopup="menu"]';

const store = () => page.evaluate(() => {
  const { studio } = (window as unknown as { pokira: unknown }).pokira as { studio: { dirty: boolean; undoDepth: number; redoDepth: number; lastEdit: string } };
  return { dirty: studio.dirty, undo: studio.undoDepth, redo: studio.redoDepth, lastEdit: studio.lastEdit };
});

/** One recorded change through the store, as any view would make it. */
const edit = (title: string) => page.evaluate((text) => {
  const { studio } = (window as unknown as { pokira: unknown }).pokira as { studio: { edit(label: string, change: () => void, scope: string): void; project: { meta: { title: string } } } };
  studio.edit("題名を変更", () => (studio.project.meta.title = text), "project");
}, title);

describe("start-up", () => {
  it("shows the editor on the page's project, with the debug handle", async () => {
    page = await sample.open();
    expect(await page.textContent(".brand-project")).toBe("ろくろ工房");
    expect(await page.textContent(".status-bar")).toContain("ブラウザ実行（保存はダウンロード）");
    await page.waitForFunction(() => ((window as unknown as { pokira: unknown }).pokira as { engine: unknown }).engine !== null);
    const handle = await page.evaluate(() => {
      const pokira = (window as unknown as { pokira: unknown }).pokira as Record<string, unknown> & { manifest: unknown[] };
      return {
        keys: ["studio", "engine", "store", "revalidate", "manifest"].filter((key) => pokira[key] != null),
        pictures: pokira.manifest.length > 0,
        storeHoldsTextures: pokira.store !== pokira.studio && typeof (pokira.store as { get?: unknown }).get === "function",
      };
    });
    expect(handle).toEqual({ keys: ["studio", "engine", "store", "revalidate", "manifest"], pictures: true, storeHoldsTextures: true });
  });

  it.each([
    ["HTML instead of JSON", { "project.json": "<!doctype html><p>not here</p>" }, "JSON ではなく HTML を返しました"],
    ["malformed JSON", { "project.json": "{\"scenes\": [" }, "project.json の JSON の書き方に誤りがあります: 1 行 13 文字目"],
    ["a missing scene file", { "project.json": { meta: { title: "x" }, scenes: ["scenes/none.json"] } }, "scenes/none.json を読めませんでした (404)"],
  ])("a project with %s shows the welcome screen with the loader's message", async (_, files, message) => {
    const broken = await studioFolder(null, files);
    const brokenServer = await studioServer(broken);
    try {
      page = await openStudio(sample.browser, brokenServer);
      expect(await page.textContent(".welcome-error")).toContain(message);
    } finally {
      // The page goes first: a server closes only once no connection of the page is left open.
      await page?.context().close();
      await brokenServer.close();
      await rm(broken, { recursive: true, force: true });
    }
  });
});

describe("preferences", () => {
  it("stored panes, theme and grid shape the page; unreadable values fall back", async () => {
    page = await sample.open({
      "pokira.theme": "light", "pokira.treeW": "abc", "pokira.inspW": "300", "pokira.inspOpen": "0", "pokira.gridSize": "-3", "pokira.gridShow": "1",
    });
    const shown = await page.evaluate(() => ({
      theme: document.documentElement.dataset.theme,
      tree: document.querySelector(".tree-pane")!.getBoundingClientRect().width,
      insp: document.querySelector(".insp-pane")!.getBoundingClientRect().width,
      strip: document.querySelector(".insp-pane .pane-strip") !== null,
      gridSize: (document.querySelector(".grid-size") as HTMLInputElement).value,
      background: getComputedStyle(document.body).backgroundColor,
    }));
    expect(shown).toEqual({ theme: "light", tree: 240, insp: 26, strip: true, gridSize: "8", background: "rgb(245, 245, 245)" });
  });

  it("the menu's theme button switches the theme and stores it", async () => {
    page = await sample.open();
    await page.click(MENU_BUTTON);
    await page.click('.menu-item:has-text("ライトにする")');
    // The page's theme attribute follows in an effect after the render, so it is waited for.
    await expect.poll(() => page.evaluate(() => [document.documentElement.dataset.theme, localStorage.getItem("pokira.theme")])).toEqual(["light", "light"]);
    await page.click(MENU_BUTTON);
    expect(await page.isVisible('.menu-item:has-text("ダークにする")')).toBe(true);
  });

  it("a grid size typed as 2.6 or 0 is stored as 3 or 1, with the other grid keys", async () => {
    page = await sample.open();
    for (const [typed, stored] of [["2.6", "3"], ["0", "1"]]) {
      await page.fill(".grid-size", typed);
      await page.press(".grid-size", "Enter");
      expect(await page.evaluate(() => [localStorage.getItem("pokira.gridSize"), localStorage.getItem("pokira.gridSnap"), localStorage.getItem("pokira.gridShow")]))
        .toEqual([stored, "1", "0"]);
      expect(await page.inputValue(".grid-size")).toBe(stored);
    }
  });
});

describe("splitters", () => {
  const treeWidth = () => page.evaluate(() => document.querySelector(".tree-pane")!.getBoundingClientRect().width);

  it("moves only after 3 px, clamps, stores at release, and toggles on a double click", async () => {
    page = await sample.open();
    const box = (await page.locator(".splitter-tree").boundingBox())!;
    const x = box.x + box.width / 2;
    const y = box.y + 200;
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.mouse.move(x + 2, y);
    await page.mouse.up();
    expect(await treeWidth()).toBe(240);
    expect(await page.evaluate(() => localStorage.getItem("pokira.treeW"))).toBeNull();

    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.mouse.move(x + 20, y);
    await page.mouse.move(x + 60, y);
    expect(await treeWidth()).toBe(300);
    await page.mouse.move(x + 900, y);
    expect(await treeWidth()).toBe(560);
    await page.mouse.move(x + 60, y);
    await page.mouse.up();
    expect(await page.evaluate(() => ["treeW", "inspW", "treeOpen", "inspOpen"].map((key) => localStorage.getItem(`pokira.${key}`)))).toEqual(["300", "320", "1", "1"]);

    const moved = (await page.locator(".splitter-tree").boundingBox())!;
    await page.mouse.dblclick(moved.x + moved.width / 2, y);
    expect(await treeWidth()).toBe(26);
    expect(await page.evaluate(() => localStorage.getItem("pokira.treeOpen"))).toBe("0");
    await page.click('[title="階層を開く (F1)"]');
    expect(await treeWidth()).toBe(300);
  });

  it("a press without movement on a collapsed pane's splitter leaves it collapsed", async () => {
    page = await sample.open({ "pokira.treeOpen": "0" });
    const box = (await page.locator(".splitter-tree").boundingBox())!;
    await page.mouse.move(box.x + 4, box.y + 100);
    await page.mouse.down();
    await page.mouse.move(box.x + 6, box.y + 100);
    await page.mouse.up();
    expect(await treeWidth()).toBe(26);
  });
});

describe("keyboard", () => {
  it("Ctrl+Z in a text field edits the field; outside it undoes, Ctrl+Shift+Z and Ctrl+Y redo", async () => {
    page = await sample.open();
    await edit("一");
    await edit("二");
    await page.fill(".tree-filter input", "ab");
    await page.press(".tree-filter input", "Control+z");
    expect(await store()).toMatchObject({ undo: 2, redo: 0 });
    await page.click(".stage-bar .last-edit");
    await page.keyboard.press("Control+z");
    expect(await store()).toMatchObject({ undo: 1, redo: 1, lastEdit: "元に戻す: 題名を変更" });
    await page.keyboard.press("Control+Shift+z");
    expect(await store()).toMatchObject({ undo: 2, redo: 0 });
    await page.keyboard.press("Control+z");
    await page.keyboard.press("Control+y");
    expect(await store()).toMatchObject({ undo: 2, redo: 0, lastEdit: "やり直す: 題名を変更" });
    expect(await page.textContent(".brand-project")).toBe("二");
  });

  it("F1 and F2 toggle the panes; Ctrl+S in a browser shows what a save writes and marks it saved", async () => {
    page = await sample.open();
    await page.keyboard.press("F1");
    await page.keyboard.press("F2");
    expect(await page.locator(".pane-strip").count()).toBe(2);
    expect(await page.textContent(".insp-pane .pane-strip .vertical-label")).toBe("詳細");
    await page.click('[title="詳細を開く (F2)"]');
    expect(await page.textContent(`.insp-pane .pane-head [role="tab"][aria-selected="true"]`)).toBe("詳細");
    // The hover tooltip holds the title of the button under the pointer until the pointer leaves it.
    await page.mouse.move(0, 0);
    await page.click('.insp-pane [title="このペインを畳む (F2)"]');
    expect(await page.locator(".pane-strip").count()).toBe(2);
    await page.keyboard.press("F1");
    expect(await page.locator(".pane-strip").count()).toBe(1);
    await edit("保存の試験");
    await page.keyboard.press("Control+s");
    expect(await page.textContent(".message-box h2")).toBe("保存する内容 — 各ファイルをプロジェクトフォルダの同じ場所に保存してください");
    const body = (await page.textContent(".message-body"))!;
    expect(body.startsWith("===== project.json =====\n{\n")).toBe(true);
    expect(body).toContain("\"title\": \"保存の試験\"");
    expect(body).toContain("\n===== scenes/title.json =====\n");
    expect(await store()).toMatchObject({ dirty: false });
    await page.click(".backdrop", { position: { x: 5, y: 5 } });
    expect(await page.locator(".message-box").count()).toBe(0);
  });
});

describe("tooltips and toasts", () => {
  it("a tooltip waits 700 ms, the next one within a second shows at once, and the title comes back", async () => {
    page = await sample.open();
    await page.hover('[title="時間を止めて、クリックで選択・調整する"]');
    const early = await page.evaluate(() => (document.querySelector(".tooltip") as HTMLElement).hidden);
    expect(early).toBe(true);
    await page.waitForSelector(".tooltip:not([hidden])");
    expect(await page.textContent(".tooltip")).toBe("時間を止めて、クリックで選択・調整する");
    await page.hover(".mode-switch button:nth-child(2)");
    expect(await page.evaluate(() => {
      const tooltip = document.querySelector(".tooltip") as HTMLElement;
      return { hidden: tooltip.hidden, text: tooltip.textContent, restored: document.querySelector(".mode-switch button")!.getAttribute("title") };
    })).toEqual({ hidden: false, text: "実機と同じように動かす", restored: "時間を止めて、クリックで選択・調整する" });
    await page.mouse.down();
    expect(await page.evaluate(() => (document.querySelector(".tooltip") as HTMLElement).hidden)).toBe(true);
    await page.mouse.up();
  });

  it("a new toast replaces the one shown", async () => {
    page = await sample.open();
    await page.click(MENU_BUTTON);
    await page.click('.menu-item:has-text("素材を再読込")');
    await page.waitForSelector('.toast.ok:has-text("素材を読み込み直しました（画像 ")');
    await page.evaluate(() => ((window as unknown as { pokira: unknown }).pokira as { app: { fail(error: unknown, ms: number): void } }).app.fail(new Error("失敗の試験"), 6000));
    expect(await page.locator(".toast").allTextContents()).toEqual(["失敗の試験"]);
  });
});

describe("narrow window", () => {
  it("takes the stage bar onto a second line with every control whole and each caption on one line", async () => {
    page = await sample.open();
    await page.setViewportSize({ width: 1100, height: 800 });
    await expect.poll(() => page.evaluate(() => document.querySelector(".stage-bar")!.getBoundingClientRect().height)).toBeGreaterThan(50);
    const bar = await page.evaluate(() => {
      const box = document.querySelector(".stage-bar")!.getBoundingClientRect();
      const parts = [...document.querySelectorAll<HTMLElement>(".stage-bar > *:not(.last-edit)")];
      return {
        outside: parts.filter((part) => { const at = part.getBoundingClientRect(); return at.left < box.left || at.right > box.right || at.bottom > box.bottom; }).map((part) => part.textContent),
        captions: [...document.querySelectorAll(".bar-caption")].map((caption) => caption.getBoundingClientRect().height < 20),
      };
    });
    expect(bar).toEqual({ outside: [], captions: [true, true] });
  });

  it("keeps the preview its own height below the tree and above an open form", async () => {
    page = await sample.open();
    await page.setViewportSize({ width: 800, height: 700 });
    await page.evaluate(() => ((window as unknown as { pokira: unknown }).pokira as { studio: { setSelection(selection: unknown): void } }).studio.setSelection({ kind: "gauge", id: "form" }));
    await page.waitForSelector('.form[data-kind="gauge"]');
    await expect.poll(() => page.evaluate(() => document.querySelector(".stage-canvas")!.getBoundingClientRect().height)).toBeGreaterThan(200);
  });
});

describe("menu", () => {
  it("offers the page-only items, closes on Escape and shows the self-check report", async () => {
    page = await sample.open();
    await page.click(MENU_BUTTON);
    const items = await page.locator(".menu .menu-item, .menu .menu-caption").allTextContents();
    expect(items).toEqual([
      "素材を再読込", "自己テストを見る", "プロジェクト内を検索", "作業の履歴", "ファイル", "ダウンロード", "書き出す", "会話（CSV）", "会話をCSVから取り込み…", "会話をCSVに書き出す",
      "エディタ設定", "ライトにする", "自動保存（デスクトップ版のみ）", "ショートカット",
    ]);
    expect(await page.isDisabled(".menu-check input")).toBe(true);
    await page.keyboard.press("Escape");
    await expect.poll(() => page.locator(".menu").count()).toBe(0);
    await page.click(MENU_BUTTON);
    await page.click('.menu-item:has-text("自己テストを見る")');
    expect(await page.textContent(".message-box h2")).toBe("Core 自己テスト");
    expect(await page.textContent(".message-body")).toMatch(/^\d+ \/ \d+ 通過\nPASS/);
  });

  it("download saves each file under its last path segment", async () => {
    page = await sample.open();
    await edit("ダウンロードの試験");
    await page.click(MENU_BUTTON);
    const names: string[] = [];
    page.on("download", (download) => names.push(download.suggestedFilename()));
    await page.click('.menu-item:has-text("ダウンロード")');
    await expect.poll(() => names.length).toBe(5);
    expect(names).toEqual(["project.json", "title.json", "wheel.json", "paint.json", "kiln.json"]);
    expect(await store()).toMatchObject({ dirty: false });
  });
});

describe("restarting the preview", () => {
  type Handle = { studio: { scene: { id: string }; scenes: { id: string }[]; selectScene(index: number): void }; engine: { scene: { id: string }; world: { gauge(id: string): number; setGauge(id: string, value: number): void } } };
  const shown = () => page.evaluate(() => {
    const { engine } = (window as unknown as { pokira: Handle }).pokira;
    return { scene: engine.scene.id, form: engine.world.gauge("form") };
  });

  it("最初から keeps the scene; タイトルから, offered off the start scene only, goes to it with fresh values", async () => {
    page = await sample.open();
    await page.waitForFunction(() => (window as unknown as { pokira: Handle }).pokira.engine?.scene?.id === "title");
    expect(await page.locator(".stage-bar button", { hasText: "タイトルから" }).count()).toBe(0);
    await page.evaluate(() => {
      const { studio } = (window as unknown as { pokira: Handle }).pokira;
      studio.selectScene(studio.scenes.findIndex((scene) => scene.id === "wheel"));
    });
    await page.waitForFunction(() => (window as unknown as { pokira: Handle }).pokira.engine.scene.id === "wheel");
    const initial = (await shown()).form;
    const raise = () => page.evaluate((value) => (window as unknown as { pokira: Handle }).pokira.engine.world.setGauge("form", value), initial + 30);

    await raise();
    await page.locator(".stage-bar button", { hasText: /^最初から$/ }).click();
    expect(await shown()).toEqual({ scene: "wheel", form: initial });

    await raise();
    await page.locator(".stage-bar button", { hasText: "タイトルから" }).click();
    await page.waitForFunction(() => (window as unknown as { pokira: Handle }).pokira.engine.scene.id === "title");
    expect(await shown()).toEqual({ scene: "title", form: initial });
    expect(await page.locator(".stage-bar button", { hasText: "タイトルから" }).count()).toBe(0);
  });
});
