import { rm } from "node:fs/promises";
import type { Browser, Page } from "playwright-core";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from "vitest";
import type { Preview } from "../../studio/canvas/Preview";
import type { StudioHandle } from "../../studio/shell/debugHandle";
import type { StudioStore } from "../../studio/store/StudioStore";
import { launchChromium, type TestServer } from "./harness";
import { openStudio, studioFolder, studioServer } from "./studioPage";

// Recording a play in the studio page and replaying it as a check, with real pointer input on the preview.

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

function run<T>(body: (stage: StageHandle) => T): Promise<T> {
  return page.evaluate(`(${body.toString()})(window.stage)`) as Promise<T>;
}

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

const outcome = () => page.locator(".recording-good, .recording-bad").first().textContent();

describe("recording a play in the studio", () => {
  it("records from the start, replays to the same checkpoints, reports an edit's divergence and accepts the new run", async () => {
    await page.getByRole("tab", { name: "記録・再生" }).click();
    await page.getByRole("button", { name: "● 記録（最初から）" }).click();
    await page.waitForFunction(() => (window as unknown as StageWindow).stage.preview.session?.running === true);
    expect(await run((stage) => stage.preview.engine!.scene.id)).toBe("title");
    await page.waitForTimeout(900);
    const start = await pagePoint(960, 602);
    await page.mouse.click(start.x, start.y);
    await page.waitForFunction(() => (window as unknown as StageWindow).stage.preview.engine!.scene.id === "wheel", null, { timeout: 10_000 });
    await page.waitForTimeout(1200);
    await page.getByLabel("記録の名前").fill("はじめる");
    await page.getByRole("button", { name: "■ 記録を止めて保存" }).click();
    expect(await outcome()).toBe("記録しました: はじめる.json をダウンロードしました");

    // The recording is listed with its own buttons.
    const replay = () => page.getByRole("list", { name: "プロジェクトの記録" }).getByRole("listitem").filter({ hasText: "はじめる" }).getByRole("button", { name: "▶ 再生して確認" }).click();
    await page.getByLabel("速く").check();
    await replay();
    await page.waitForSelector(".recording-good", { timeout: 20_000 });
    expect(await outcome()).toBe("「はじめる」は記録どおりでした");

    // The wheel's clay starts wetter: the first checkpoint in the wheel says so.
    await run((stage) => stage.studio.edit("水分", () => (stage.studio.project.gauges.find((gauge) => gauge.id === "water")!.initial = 50)));
    await replay();
    await page.waitForSelector(".recording-diverged", { timeout: 20_000 });
    expect(await page.textContent(".recording-diverged .recording-bad")).toMatch(/^記録と違いました — \d+\.\d 秒の確認点: ゲージ「水分」が 記録 60 → 今回 50（-10）$/);
    await page.getByRole("button", { name: "新しい結果を記録として受け入れる" }).click();
    await page.waitForSelector(".recording-good", { timeout: 20_000 });
    expect(await outcome()).toBe("新しい結果を記録にしました: はじめる.json をダウンロードしました");
    await replay();
    await page.waitForFunction(() => document.querySelector(".recording-good")?.textContent === "「はじめる」は記録どおりでした", null, { timeout: 20_000 });
  });

  it("refuses a recording of another format version with its message", async () => {
    await page.route("**/recordings/old.json", (route) => route.fulfill({ contentType: "application/json", body: JSON.stringify({ format: "pokira-recording", formatVersion: 0 }) }));
    await page.getByRole("tab", { name: "記録・再生" }).click();
    await page.getByLabel("再生する記録").fill("old");
    await page.getByRole("button", { name: "▶ 再生して確認" }).first().click();
    await page.waitForSelector(".recording-bad");
    expect(await outcome()).toBe("記録の形式のバージョンが違います（ファイル: 0 / このスタジオ: 1）");
  });

  it("keeps a moment of the kiln and starts there again from another scene; one of a lost scene says so", async () => {
    await page.evaluate(() => {
      const { studio } = (window as unknown as StageWindow).stage;
      studio.selectScene(studio.scenes.findIndex((scene) => scene.id === "kiln"));
    });
    await page.waitForFunction(() => (window as unknown as StageWindow).stage.preview.engine!.scene.id === "kiln");
    await page.getByRole("button", { name: "プレイ", exact: true }).click();
    await page.getByRole("tab", { name: "記録・再生" }).click();
    await run((stage) => {
      stage.preview.engine!.world.setGauge("heat", 70);
      stage.preview.engine!.world.setFlag("kiln_opened", true);
    });
    await page.getByLabel("スナップショットの名前").fill("窯");
    await page.getByRole("button", { name: "ここを保存" }).click();
    await page.getByText("「窯」を保存しました（kiln）").waitFor();
    await page.evaluate(() => (window as unknown as StageWindow).stage.studio.selectScene(0));
    await page.waitForFunction(() => (window as unknown as StageWindow).stage.preview.engine!.scene.id === "title");
    await page.getByRole("button", { name: "ここから: 窯" }).click();
    await page.getByText("「窯」から始めました").waitFor();
    const world = await run((stage) => ({ scene: stage.preview.engine!.scene.id, heat: stage.preview.engine!.world.gauge("heat"), opened: stage.preview.engine!.world.flag("kiln_opened") }));
    expect(world).toMatchObject({ scene: "kiln", opened: true });
    expect(world.heat).toBeGreaterThan(65);

    await page.evaluate(() => {
      const kept = JSON.parse(localStorage.getItem("pokira.snapshot.窯")!);
      kept.scene = "garden";
      localStorage.setItem("pokira.snapshot.庭", JSON.stringify(kept));
    });
    await page.getByRole("button", { name: "ここを保存" }).click();
    await page.getByRole("button", { name: "ここから: 庭" }).click();
    await page.getByText('スナップショットのシーン "garden" はもうありません').waitFor();
  });
});
