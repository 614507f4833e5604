// Project-wide search in the real studio page (page-only mode, Chromium), with real keys and presses:
// Ctrl+Shift+F opens it, typing finds a dialogue word across scenes, a hit goes to its place, and a
// replacement asks with its count first and is one undo step.
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { sampleStudioPerFile } from "./studioPage";

const sample = sampleStudioPerFile();
let page: Page;

const store = () => page.evaluate(() => {
  const { studio } = (window as unknown as { pokira: unknown }).pokira as {
    studio: { selection: unknown; scene: { id: string }; undoDepth: number; serialize(): { text: string }[] };
  };
  return { selection: studio.selection, scene: studio.scene.id, undo: studio.undoDepth, texts: studio.serialize().map((file) => file.text) };
});

describe("project search", () => {
  it("finds a dialogue word in another scene, goes to its place, and replaces as one step", async () => {
    page = await sample.open();
    const before = await store();
    await page.locator(".stage-bar").click({ position: { x: 4, y: 4 } });
    await page.keyboard.press("Control+Shift+F");
    const field = page.getByRole("searchbox", { name: "プロジェクト内を検索" });
    await expect.poll(() => field.evaluate((element) => element === document.activeElement)).toBe(true);

    await page.keyboard.type("よく来たね");
    await expect.poll(() => page.locator(".search-hit").count()).toBe(1);
    expect(await page.locator(".search-group").allTextContents()).toEqual(["シーン「ろくろ」"]);
    expect(await page.locator(".search-hit mark").allTextContents()).toEqual(["よく来たね"]);
    await page.locator(".search-hit").click();
    const landed = await store();
    expect(landed.scene).toBe("wheel");
    expect(landed.selection).toEqual({ kind: "dialogue", id: "dlg_wheel_intro" });

    // Regular-expression characters are taken as they are.
    await field.fill("(.*)");
    await expect.poll(() => page.locator(".search-count").textContent()).toBe("見つかりません");

    await field.fill("親方");
    await page.getByLabel("置き換え", { exact: true }).check();
    await page.getByRole("textbox", { name: "置き換える文字" }).fill("師匠");
    const button = page.getByRole("button", { name: /すべて置き換え/ });
    const count = Number(/（(\d+)）/.exec((await button.textContent()) ?? "")?.[1]);
    expect(count).toBeGreaterThan(20);
    await button.click();
    await expect.poll(() => page.locator(".question-body").textContent()).toContain(`${count} か所`);
    await page.getByRole("button", { name: "置き換える", exact: true }).click();
    await expect.poll(() => page.locator(".search-hit").count()).toBe(0);
    const replaced = await store();
    expect(replaced.undo).toBe(before.undo + 1);
    expect(replaced.texts.join("\n")).not.toContain("親方");

    await page.locator(".stage-bar").click({ position: { x: 4, y: 4 } });
    await page.keyboard.press("Control+Z");
    expect((await store()).texts).toEqual(before.texts);
  });

  it("lands on the found line of a dialogue, scrolled into the inspector's view", async () => {
    page = await sample.open();
    await page.locator(".stage-bar").click({ position: { x: 4, y: 4 } });
    await page.keyboard.press("Control+Shift+F");
    await page.keyboard.type("細かいところは");
    await expect.poll(() => page.locator(".search-hit").count()).toBe(1);
    await page.locator(".search-hit").click();
    await expect.poll(async () => (await store()).selection).toEqual({ kind: "dialogue", id: "dlg_paint_intro" });
    const shown = () => page.evaluate(() => {
      const head = document.querySelector(".insp-pane .line-head[data-line='3']");
      const pane = document.querySelector(".insp-pane .pane-body");
      if (!head || !pane) return false;
      const line = head.getBoundingClientRect();
      const view = pane.getBoundingClientRect();
      return line.top >= view.top - 1 && line.bottom <= view.bottom + 1;
    });
    await expect.poll(shown).toBe(true);
  });
});
