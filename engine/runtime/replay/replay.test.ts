import { execFileSync, spawnSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, describe, expect, it } from "vitest";
import { loadSampleFromDisk, SAMPLE_FOLDER, sampleText } from "../../sim/selfCheck/fixtures/sampleOnDisk";
import { parseRecording, type Recording } from "./recording";
import { Replayer } from "./Replayer";
import { replayText } from "./replayProject";

const sample = loadSampleFromDisk();
const playthrough = (): Recording => JSON.parse(sampleText("recordings/playthrough.json"));
const ROOT = join(SAMPLE_FOLDER, "..");

// Whole play-throughs of 4,000 and more steps: longer than the default limit on a loaded machine.
describe("a deterministic replay", { timeout: 60_000 }, () => {
  it("ends the sample's play-through twice in identical worlds, in the kiln, matching every checkpoint", () => {
    const runs = [0, 1].map(() => {
      const replayer = new Replayer(sample.project, sample.scenes, playthrough());
      expect(replayer.run()).toEqual({ kind: "matched" });
      return replayer.play.engine;
    });
    expect(runs[0].scene.id).toBe("kiln");
    expect(runs[0].world.state("fireStage")).toBe(3);
    const snapshot = (engine: (typeof runs)[number]) => ({ ...engine.world.snapshot(), runner: engine.actions.lastActionByWindow });
    expect(snapshot(runs[1])).toEqual(snapshot(runs[0]));
  });

  it("walks title, wheel, paint and kiln in that order", () => {
    const scenes = playthrough().checkpoints.map((checkpoint) => checkpoint.scene);
    expect(scenes.filter((scene, index) => scene !== scenes[index - 1])).toEqual(["title", "wheel", "paint", "kiln"]);
  });

  it("stops at the first checkpoint an edited threshold changes, naming what differs and by how much", () => {
    const project = structuredClone(sample.project);
    const form = project.gauges.find((gauge) => gauge.id === "form")!;
    form.thresholds![0].at = 45;
    const verdict = replayText({ ...sample, project }, "recordings/playthrough.json", JSON.stringify(playthrough()));
    expect(verdict.ok).toBe(false);
    // The gauge still rises as before; the first thing to differ is the stage its threshold no longer sets.
    expect(verdict.message).toBe("9.1 秒の確認点: 状態「器の段階」が 記録「立ち上げ」 → 今回「土殺し」");
  });
});

describe("a recording that cannot be used", () => {
  const edited = (change: (raw: Record<string, unknown>) => void) => {
    const raw = playthrough() as unknown as Record<string, unknown>;
    change(raw);
    return raw;
  };
  it.each([
    ["another format version", edited((raw) => (raw.formatVersion = 2)), "記録の形式のバージョンが違います（ファイル: 2 / このスタジオ: 1）"],
    ["a scene the project lost", edited((raw) => (raw.startScene = "garden")), '記録にあるシーン "garden" がプロジェクトにありません'],
    ["not a recording", { hello: "world" }, "記録ファイルの形式ではありません"],
    ["an input past the end", edited((raw) => (raw.input as { frame: number }[]).push({ frame: 1e9, type: "up", x: 0, y: 0 } as never)), "記録が壊れています（input）"],
    ["a checkpoint holding text for a gauge", edited((raw) => ((raw.checkpoints as Recording["checkpoints"])[0].gauges.form = "a" as never)), "記録が壊れています（checkpoints）"],
  ])("is refused: %s", (_case, raw, message) => {
    expect(() => parseRecording(raw, sample.scenes)).toThrow(message);
  });

  it("is refused when it is not JSON at all", () => {
    expect(replayText(sample, "recordings/x.json", "{ nope")).toEqual({ file: "recordings/x.json", ok: false, message: "記録ファイルの JSON を読めませんでした" });
  });
});

// Each run starts node, bundles the tools and replays the whole play-through: seconds on a loaded machine.
describe("the headless replay command", { timeout: 60_000 }, () => {
  const copies: string[] = [];
  afterAll(() => copies.forEach((folder) => rmSync(folder, { recursive: true, force: true })));
  const replay = (folder: string) => spawnSync(process.execPath, [join(ROOT, "tools/replay.mjs"), folder], { encoding: "utf8" });

  it("exits 0 on the sample and 1 on a copy whose wheel threshold was changed, naming the checkpoint", () => {
    const ok = replay(SAMPLE_FOLDER);
    expect([ok.status, ok.stdout.trim()]).toEqual([0, expect.stringMatching(/^OK recordings\/playthrough\.json: 一致しました/)]);

    const copy = mkdtempSync(join(tmpdir(), "pokira-replay-test-"));
    copies.push(copy);
    cpSync(SAMPLE_FOLDER, copy, { recursive: true });
    const projectFile = join(copy, "project.json");
    const project = JSON.parse(readFileSync(projectFile, "utf8"));
    project.gauges.find((gauge: { id: string }) => gauge.id === "form").thresholds[0].at = 45;
    writeFileSync(projectFile, JSON.stringify(project));
    const diverged = replay(copy);
    expect(diverged.status).toBe(1);
    expect(diverged.stderr).toMatch(/^NG recordings\/playthrough\.json: \d+\.\d 秒の確認点: /);
  });

  it("exits 2 without a project folder", () => {
    expect(() => execFileSync(process.execPath, [join(ROOT, "tools/replay.mjs")], { stdio: "pipe" })).toThrow(expect.objectContaining({ status: 2 }));
  });
});
