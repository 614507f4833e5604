// The menu's dialogue CSV import in page-only mode, in Chromium against the real studio page: it shows
// what a table would change and applies it only when the author says yes; an unchanged or a malformed
// table changes nothing and says why.
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { EditOps } from "../../studio/ops/EditOps";
import { sampleStore } from "../../studio/fixtures/sample";
import { sampleStudioPerFile } from "./studioPage";

const sample = sampleStudioPerFile();
let page: Page;

/** The table the studio writes for the sample, as the page holds it after loading. */
const sampleTable = "\uFEFF" + EditOps.exportDialoguesCsv(sampleStore());

async function importTable(table: string): Promise<void> {
  const chooser = page.waitForEvent("filechooser");
  await page.click('[title="その他の操作"]');
  await page.click('.menu-item:has-text("会話をCSVから取り込み…")');
  await (await chooser).setFiles({ name: "会話.csv", mimeType: "text/csv", buffer: Buffer.from(table) });
}

const undoDepth = () => page.evaluate(() => ((window as unknown as { pokira: { studio: { undoDepth: number } } }).pokira.studio.undoDepth));

describe("importing the dialogue table from the menu", () => {
  it("asks with what the table changes, and applies it only on yes", async () => {
    page = await sample.open();
    const firstText = sampleTable.split("\n")[1].split(",")[5];
    const edited = sampleTable.replace(`,${firstText},`, `,${firstText}（改）,`);
    const questions: string[] = [];
    page.on("dialog", (dialog) => {
      questions.push(dialog.message());
      void (questions.length === 1 ? dialog.dismiss() : dialog.accept());
    });
    await importTable(edited);
    await expect.poll(() => questions.length).toBe(1);
    expect(questions[0]).toBe("会話をCSVから取り込みます。\n変わる会話 1件 / 新しい会話 0件 / なくなる会話 0件（セリフ 1行）\nよろしいですか？");
    expect(await undoDepth()).toBe(0);
    await importTable(edited);
    await page.waitForSelector('.toast.ok:has-text("会話を取り込みました（変わる会話 1件 / 新しい会話 0件 / なくなる会話 0件")');
    expect([questions.length, await undoDepth(), await page.textContent(".stage-bar")]).toEqual([2, 1, expect.stringContaining("会話をCSVから取り込み")]);
  });

  it.each([
    ["an unchanged table", sampleTable, ".toast.ok", "CSVの会話は今の会話と同じです（変更はありません）"],
    ["a table with a quote that never closes", sampleTable.replace(/\n(title|wheel),/, '\n"$1,'), ".toast.bad", "CSVの"],
    ["a table of unknown scenes", "scene,group,speaker,text\ngarden,t,庭師,やあ\n", ".toast.bad", "取り込める会話がありませんでした"],
  ])("%s changes nothing and says so, without asking", async (_, table, toast, text) => {
    page = await sample.open();
    let asked = false;
    page.on("dialog", (dialog) => {
      asked = true;
      void dialog.dismiss();
    });
    await importTable(table);
    await page.waitForSelector(`${toast}:has-text("${text}")`);
    expect([asked, await undoDepth()]).toEqual([false, 0]);
  });
});
