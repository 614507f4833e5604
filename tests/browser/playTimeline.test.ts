import { describe, expect, it } from "vitest";
import type { TimelineRow } from "../../studio/timeline/TimelineRow";
import { stagePagePerTest, type StageWindow } from "./stagePage";

// The play timeline of the studio page on the sample, played with real pointer input on the preview.

const stage = stagePagePerTest();
const { run, pagePoint } = stage;

/** Makes the scene active, switches to play with the mode button and opens the timeline tab. */
async function playScene(sceneId: string): Promise<void> {
  await stage.page.evaluate((id) => {
    const { studio } = (window as unknown as StageWindow).stage;
    studio.selectScene(studio.scenes.findIndex((scene) => scene.id === id));
  }, sceneId);
  await stage.page.waitForFunction((id) => {
    const { preview } = (window as unknown as StageWindow).stage;
    return preview.engine!.scene.id === id && !preview.switching;
  }, sceneId);
  await stage.page.getByRole("button", { name: "プレイ", exact: true }).click();
  await stage.page.getByRole("tab", { name: "なぜ？（タイムライン）" }).click();
}

/** Clicks through the conversation the scene opens with, as a player would. */
async function readConversation(): Promise<void> {
  const at = await pagePoint(960, 300);
  await stage.page.waitForTimeout(500);
  for (let guard = 0; guard < 40; guard++) {
    const busy = await run((stage) => stage.preview.engine!.sceneBusy || stage.preview.engine!.world.dialogueLock);
    if (!busy) return;
    await stage.page.mouse.click(at.x, at.y);
    await stage.page.waitForTimeout(120);
  }
  throw new Error("the conversation did not end");
}

const rows = () => run((stage) => stage.preview.timeline.rows.toArray()) as Promise<TimelineRow[]>;

describe("the play timeline", () => {
  it("shows a wheel stroke, the action it ran, the threshold it crossed and the stage change, in that order", async () => {
    await playScene("wheel");
    await readConversation();
    const clay = await pagePoint(960, 600);
    // 土殺し: a hold on the clay, then strokes up and down until the form passes 30.
    await stage.page.mouse.move(clay.x, clay.y);
    await stage.page.mouse.down();
    await stage.page.waitForTimeout(1000);
    await stage.page.mouse.up();
    await stage.page.waitForTimeout(400);
    await run((stage) => stage.preview.engine!.world.setGauge("form", 25));
    const top = await pagePoint(960, 500);
    await stage.page.mouse.move(clay.x, clay.y);
    await stage.page.mouse.down();
    for (let leg = 0; leg < 6; leg++) {
      const to = leg % 2 === 0 ? top : clay;
      await stage.page.mouse.move(to.x, to.y, { steps: 5 });
      await stage.page.waitForTimeout(60);
    }
    await stage.page.mouse.up();
    await stage.page.waitForTimeout(600);

    const texts = (await rows()).map((row) => `${row.kind} ${row.text}`);
    const threshold = texts.findIndex((text) => text === "threshold しきい値: 成形度 30% — 立ち上げ");
    expect(threshold).toBeGreaterThan(0);
    const before = texts.slice(0, threshold);
    const lastIndex = (test: (text: string) => boolean) => before.reduce((found, text, index) => (test(text) ? index : found), -1);
    const stroke = lastIndex((text) => /^gesture ストローク: .+（\d+ ms、\d+ 回目）$/.test(text));
    const action = lastIndex((text) => text === "action 実行: 立ち上げ");
    expect(stroke).toBeGreaterThanOrEqual(0);
    expect(action).toBeGreaterThan(stroke);
    expect(before.slice(action + 1).some((text) => /^effect 成形度 2\d(\.\d)? → 3\d(\.\d)?$/.test(text))).toBe(true);
    expect(texts.slice(threshold + 1)).toContain("stage 段階: 器の段階: 土殺し → 立ち上げ");
    // The list on screen follows the play.
    await stage.page.waitForSelector('.timeline-row[data-kind="threshold"]');
  });

  it("names the failing part of a refused act_to_kiln with its live value, and the row selects the action", async () => {
    await playScene("paint");
    await readConversation();
    await run((stage) => {
      stage.preview.engine!.world.setGauge("paint", 42.26);
      stage.preview.engine!.fire("act_to_kiln", "command");
    });
    const row = stage.page.locator(".timeline-row", { hasText: "拒否: 窯へ進む" });
    await row.waitFor();
    expect(await row.locator(".timeline-detail").textContent()).toBe("「絵付けが95%以上」を満たしていません（いまは 42.3）");
    // The status line takes the refusal at the preview's next frame.
    await expect.poll(() => run((stage) => stage.preview.statusLine.value)).toBe("拒否: 窯へ進む — 「絵付けが95%以上」を満たしていません（いまは 42.3）");
    const box = (await row.boundingBox())!;
    await stage.page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    expect(await run((stage) => stage.studio.selection)).toEqual({ kind: "action", id: "act_to_kiln" });
  });
});
