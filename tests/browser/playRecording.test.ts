import { describe, expect, it } from "vitest";
import { stagePagePerTest, type StageWindow } from "./stagePage";

// Recording a play in the studio page and replaying it as a check, with real pointer input on the preview.

const stage = stagePagePerTest();
const { run, pagePoint } = stage;

const outcome = () => stage.page.locator(".recording-good, .recording-bad").first().textContent();

describe("recording a play in the studio", () => {
  it("records from the start, replays to the same checkpoints, reports an edit's divergence and accepts the new run", async () => {
    await stage.page.getByRole("tab", { name: "記録・再生" }).click();
    await stage.page.getByRole("button", { name: "● 記録（最初から）" }).click();
    await stage.page.waitForFunction(() => (window as unknown as StageWindow).stage.preview.session?.running === true);
    expect(await run((stage) => stage.preview.engine!.scene.id)).toBe("title");
    await stage.page.waitForTimeout(900);
    const start = await pagePoint(960, 602);
    await stage.page.mouse.click(start.x, start.y);
    await stage.page.waitForFunction(() => (window as unknown as StageWindow).stage.preview.engine!.scene.id === "wheel", null, { timeout: 10_000 });
    await stage.page.waitForTimeout(1200);
    await stage.page.getByLabel("記録の名前").fill("はじめる");
    await stage.page.getByRole("button", { name: "■ 記録を止めて保存" }).click();
    expect(await outcome()).toBe("記録しました: はじめる.json をダウンロードしました");

    // The recording is listed with its own buttons.
    const replay = () => stage.page.getByRole("list", { name: "プロジェクトの記録" }).getByRole("listitem").filter({ hasText: "はじめる" }).getByRole("button", { name: "▶ 再生して確認" }).click();
    await stage.page.getByLabel("速く").check();
    await replay();
    await stage.page.waitForSelector(".recording-good", { timeout: 20_000 });
    expect(await outcome()).toBe("「はじめる」は記録どおりでした");

    // The wheel's clay starts wetter: the first checkpoint in the wheel says so.
    await run((stage) => stage.studio.edit("水分", () => (stage.studio.project.gauges.find((gauge) => gauge.id === "water")!.initial = 50)));
    await replay();
    await stage.page.waitForSelector(".recording-diverged", { timeout: 20_000 });
    expect(await stage.page.textContent(".recording-diverged .recording-bad")).toMatch(/^記録と違いました — \d+\.\d 秒の確認点: ゲージ「水分」が 記録 60 → 今回 50（-10）$/);
    await stage.page.getByRole("button", { name: "新しい結果を記録として受け入れる" }).click();
    await stage.page.waitForSelector(".recording-good", { timeout: 20_000 });
    expect(await outcome()).toBe("新しい結果を記録にしました: はじめる.json をダウンロードしました");
    await replay();
    await stage.page.waitForFunction(() => document.querySelector(".recording-good")?.textContent === "「はじめる」は記録どおりでした", null, { timeout: 20_000 });
  });

  it("refuses a recording of another format version with its message", async () => {
    await stage.page.route("**/recordings/old.json", (route) => route.fulfill({ contentType: "application/json", body: JSON.stringify({ format: "pokira-recording", formatVersion: 0 }) }));
    await stage.page.getByRole("tab", { name: "記録・再生" }).click();
    await stage.page.getByLabel("再生する記録").fill("old");
    await stage.page.getByRole("button", { name: "▶ 再生して確認" }).first().click();
    await stage.page.waitForSelector(".recording-bad");
    expect(await outcome()).toBe("記録の形式のバージョンが違います（ファイル: 0 / このスタジオ: 1）");
  });

  it("keeps a moment of the kiln and starts there again from another scene; one of a lost scene says so", async () => {
    await stage.page.evaluate(() => {
      const { studio } = (window as unknown as StageWindow).stage;
      studio.selectScene(studio.scenes.findIndex((scene) => scene.id === "kiln"));
    });
    await stage.page.waitForFunction(() => (window as unknown as StageWindow).stage.preview.engine!.scene.id === "kiln");
    await stage.page.getByRole("button", { name: "プレイ", exact: true }).click();
    await stage.page.getByRole("tab", { name: "記録・再生" }).click();
    await run((stage) => {
      stage.preview.engine!.world.setGauge("heat", 70);
      stage.preview.engine!.world.setFlag("kiln_opened", true);
    });
    await stage.page.getByLabel("スナップショットの名前").fill("窯");
    await stage.page.getByRole("button", { name: "ここを保存" }).click();
    await stage.page.getByText("「窯」を保存しました（kiln）").waitFor();
    await stage.page.evaluate(() => (window as unknown as StageWindow).stage.studio.selectScene(0));
    await stage.page.waitForFunction(() => (window as unknown as StageWindow).stage.preview.engine!.scene.id === "title");
    await stage.page.getByRole("button", { name: "ここから: 窯" }).click();
    await stage.page.getByText("「窯」から始めました").waitFor();
    const world = await run((stage) => ({ scene: stage.preview.engine!.scene.id, heat: stage.preview.engine!.world.gauge("heat"), opened: stage.preview.engine!.world.flag("kiln_opened") }));
    expect(world).toMatchObject({ scene: "kiln", opened: true });
    expect(world.heat).toBeGreaterThan(65);

    await stage.page.evaluate(() => {
      const kept = JSON.parse(localStorage.getItem("pokira.snapshot.窯")!);
      kept.scene = "garden";
      localStorage.setItem("pokira.snapshot.庭", JSON.stringify(kept));
    });
    await stage.page.getByRole("button", { name: "ここを保存" }).click();
    await stage.page.getByRole("button", { name: "ここから: 庭" }).click();
    await stage.page.getByText('スナップショットのシーン "garden" はもうありません').waitFor();
  });
});
