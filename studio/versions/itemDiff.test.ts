import { describe, expect, it } from "vitest";

import { loadSampleFromDisk } from "../../engine/sim/selfCheck/fixtures/sampleOnDisk";
import { diffDocument, restoreItem } from "./itemDiff";

type Holder = Record<string, unknown>;
const clone = <T>(value: T): T => structuredClone(value);

function edited() {
  const { project, scenes } = loadSampleFromDisk();
  const before = { project: clone(project) as unknown as Holder, wheel: clone(scenes.find((scene) => scene.id === "wheel")) as unknown as Holder };
  const now = { project: clone(before.project), wheel: clone(before.wheel) };
  const gauges = now.project.gauges as Holder[];
  gauges.find((gauge) => gauge.id === "water")!.max = 120;
  gauges.push({ id: "sun", label: "日差し", min: 0, max: 10 });
  (now.project.meta as Holder).title = "ろくろ工房・改";
  const reactions = now.wheel.reactions as Holder[];
  reactions.splice(reactions.findIndex((reaction) => reaction.id === "re_touch"), 1);
  const intro = (now.wheel.dialogues as Holder[]).find((dialogue) => dialogue.id === "dlg_wheel_intro")!;
  ((intro.lines as Holder[])[0] as Holder).text = "ようこそ";
  return { before, now };
}

describe("differences by item", () => {
  it("reads as lines in the author's words, by item, for changed, added and removed ones", () => {
    const { before, now } = edited();
    expect(diffDocument("project", before.project, now.project).map((line) => line.text)).toEqual([
      "ゲージ「水分」: 最大 100 → 120",
      "ゲージ「日差し」を追加",
      "プロジェクト: 作品の情報を変更",
    ]);
    expect(diffDocument("scene", before.wheel, now.wheel).map((line) => line.text)).toEqual([
      "リアクション「re_touch」を削除",
      "会話「dlg_wheel_intro」の 1 行目: 「よく来たね。今日はろくろで器をひとつ作ってみよう」 → 「ようこそ」",
    ]);
    expect(diffDocument("scene", before.wheel, before.wheel)).toEqual([]);
  });

  it("restores one item and changes nothing else", () => {
    const { before, now } = edited();
    for (const line of diffDocument("project", before.project, now.project).filter((line) => line.change !== "added")) {
      restoreItem(now.project, before.project, line.item);
    }
    expect(diffDocument("project", before.project, now.project).map((line) => line.text)).toEqual(["ゲージ「日差し」を追加"]);
    const [removed] = diffDocument("scene", before.wheel, now.wheel);
    restoreItem(now.wheel, before.wheel, removed!.item);
    const reactions = (now.wheel.reactions as Holder[]).map((reaction) => reaction.id);
    expect(reactions).toEqual((before.wheel.reactions as Holder[]).map((reaction) => reaction.id));
    expect(diffDocument("scene", before.wheel, now.wheel)).toHaveLength(1);
    const [added] = diffDocument("project", before.project, now.project);
    restoreItem(now.project, before.project, added!.item);
    expect(JSON.stringify(now.project)).toBe(JSON.stringify(before.project));
  });
});
