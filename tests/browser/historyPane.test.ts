// The history pane in the real studio page (page-only mode, Chromium), pressed with the real pointer:
// every step with its place, the current one marked, a row five steps back undoes to it in one action,
// the undone steps faded after it, and a row among them redoes to it.
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { sampleStudioPerFile } from "./studioPage";

const sample = sampleStudioPerFile();
let page: Page;

const texts = () => page.evaluate(() => {
  const { studio } = (window as unknown as { pokira: { studio: { serialize(): { text: string }[] } } }).pokira;
  return studio.serialize().map((file) => file.text);
});

describe("history pane", () => {
  it("goes five steps back from a row and forward again, the documents as they were", async () => {
    page = await sample.open();
    const states = [await texts()];
    for (let step = 1; step <= 7; step++) {
      await page.evaluate((step) => {
        const { studio } = (window as unknown as { pokira: { studio: {
          project: { gauges: { id: string; label: string }[] }; setSelection(selection: unknown): void; edit(label: string, change: () => void): void;
        } } }).pokira;
        studio.setSelection({ kind: "gauge", id: "water" });
        studio.edit(`ラベル ${step}`, () => (studio.project.gauges.find((gauge) => gauge.id === "water")!.label = `水${step}`));
      }, step);
      states.push(await texts());
    }
    await page.click('[title="その他の操作"]');
    await page.getByRole("menuitem", { name: "作業の履歴" }).click();
    const rows = page.locator(".history-row");
    await expect.poll(() => rows.count()).toBe(8);
    expect(await rows.first().textContent()).toContain("この作業より前の履歴はありません");
    expect(await page.locator(".history-row.current .history-label").textContent()).toBe("ラベル 7");
    expect(await rows.nth(7).locator(".history-detail").textContent()).toMatch(/^\d\d:\d\d:\d\d · ゲージ「水7」$/);

    await rows.nth(2).click();
    await expect.poll(() => page.locator(".history-row.current .history-label").textContent()).toBe("ラベル 2");
    expect(await texts()).toEqual(states[2]);
    expect(await page.locator(".history-row.undone").count()).toBe(5);

    await rows.nth(7).click();
    await expect.poll(() => page.locator(".history-row.undone").count()).toBe(0);
    expect(await texts()).toEqual(states[7]);

    await rows.first().click();
    await expect.poll(() => page.locator(".history-row.undone").count()).toBe(7);
    expect(await texts()).toEqual(states[0]);
  });
});
