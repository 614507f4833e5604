import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import type { LoadedProject } from "../../engine/content/types";
import { loadProjectFolder } from "../../engine/runtime/replay/projectFolder";
import { DeterministicPlay } from "../../engine/runtime/replay/DeterministicPlay";
import { PlayRecorder } from "../../engine/runtime/replay/PlayRecorder";
import type { Recording } from "../../engine/runtime/replay/recording";

const SEED = 20261231;

/** A player's hand on the sample, one gesture at a time, each followed by the frames it takes. */
class Hand {
  constructor(private readonly recorder: PlayRecorder) {}

  get engine() {
    return this.recorder.play.engine;
  }

  wait(ms: number): void {
    for (let left = ms; left > 0; left -= this.recorder.play.stepMs) this.recorder.step();
  }

  tap(x: number, y: number): void {
    this.recorder.pointer("down", x, y);
    this.wait(80);
    this.recorder.pointer("up", x, y);
    this.wait(250);
  }

  hold(x: number, y: number, ms: number): void {
    this.recorder.pointer("down", x, y);
    this.wait(ms);
    this.recorder.pointer("up", x, y);
    this.wait(250);
  }

  /** Back and forth along one axis, `count` legs of `length` pixels, one leg every few frames. */
  stroke(x: number, y: number, axis: "x" | "y", length: number, count: number): void {
    this.recorder.pointer("down", x, y);
    this.wait(50);
    for (let leg = 0; leg < count; leg++) {
      const sign = leg % 2 === 0 ? 1 : -1;
      for (let part = 1; part <= 4; part++) {
        const along = (sign > 0 ? part : 4 - part) * (length / 4);
        this.recorder.pointer("move", axis === "x" ? x + along : x, axis === "y" ? y + along : y);
        this.wait(32);
      }
    }
    this.recorder.pointer("up", x, y);
    this.wait(250);
  }

  drag(x: number, y: number, dx: number, dy: number): void {
    this.recorder.pointer("down", x, y);
    this.wait(50);
    for (let part = 1; part <= 6; part++) {
      this.recorder.pointer("move", x + (dx * part) / 6, y + (dy * part) / 6);
      this.wait(32);
    }
    this.recorder.pointer("up", x + dx, y + dy);
    this.wait(250);
  }

  /** Clicks through the running conversation, line by line. */
  readConversation(): void {
    this.wait(400);
    for (let guard = 0; guard < 60 && (this.engine.sceneBusy || this.engine.world.dialogueLock); guard++) this.tap(960, 300);
    this.wait(300);
  }

  /** Answers the confirmation on screen with its yes button. */
  confirm(): void {
    this.wait(400);
    const yes = this.engine.overlayLayout()?.slots.find((slot) => slot.hit.do === "confirmYes");
    if (!yes) throw new Error("確認の「はい」が見つかりません");
    this.tap(yes.rect.x + yes.rect.w / 2, yes.rect.y + yes.rect.h / 2);
  }

  command(id: string): void {
    const row = this.engine.commandRects.find((each) => each.commandId === id);
    if (!row) throw new Error(`コマンド "${id}" が一覧にありません`);
    this.tap(row.rect.x + row.rect.w / 2, row.rect.y + row.rect.h / 2);
  }

  expectScene(id: string): void {
    this.wait(1500);
    if (this.engine.scene.id !== id) throw new Error(`シーン "${id}" に着くはずが "${this.engine.scene.id}" のままです`);
  }
}

/** The play-through the sample ships with: every scene, each finished the way its guide says. */
export function samplePlaythrough({ project, scenes }: LoadedProject): Recording {
  const start = project.startScene ?? "title";
  const play = new DeterministicPlay(project, scenes, start, { seed: SEED });
  const recorder = new PlayRecorder(play, SEED, project.defaultDifficulty);
  const hand = new Hand(recorder);

  hand.wait(1200);
  hand.tap(960, 602); // はじめる
  hand.expectScene("wheel");
  hand.readConversation();
  hand.hold(960, 600, 900); // 土殺し
  for (let round = 0; round < 8 && hand.engine.world.gauge("form") < 66; round++) {
    hand.stroke(960, 520, "y", 90, 8); // 立ち上げ
    hand.readConversation();
    if (hand.engine.world.gauge("water") < 45) hand.tap(1300, 860); // 水をつける
  }
  hand.drag(800, 410, 200, 0); // 口を広げる
  hand.readConversation();
  hand.tap(1740, 166); // 絵付けへ
  hand.confirm();
  hand.expectScene("paint");
  hand.readConversation();
  for (let round = 0; round < 10 && hand.engine.world.gauge("paint") < 95; round++) {
    if (hand.engine.world.gauge("ink") < 30) hand.tap(1260, 880); // 絵の具をつける
    hand.stroke(760, 600, "x", 80, 6);
    hand.readConversation();
  }
  hand.tap(1740, 166); // 道具
  hand.wait(300);
  hand.command("cmd_to_kiln");
  hand.expectScene("kiln");
  hand.readConversation();
  for (let round = 0; round < 30 && hand.engine.world.gauge("heat") < 95; round++) {
    hand.tap(820, 850); // 薪をくべる
    hand.readConversation();
  }
  hand.wait(2000);
  return recorder.finish(start);
}

export async function recordSamplePlaythrough(root: string): Promise<void> {
  const recording = samplePlaythrough(await loadProjectFolder(join(root, "sample")));
  const folder = join(root, "sample/recordings");
  mkdirSync(folder, { recursive: true });
  writeFileSync(join(folder, "playthrough.json"), `${JSON.stringify(recording, null, 2)}\n`);
  const last = recording.checkpoints.at(-1);
  console.log(`${recording.frames} フレーム、確認点 ${recording.checkpoints.length}、最後のシーン ${last?.scene}`);
}
