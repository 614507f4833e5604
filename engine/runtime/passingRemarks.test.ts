import { describe, expect, it } from "vitest";
import { seededRandom } from "../sim/random";
import { Engine, type TextSource } from "./Engine";
import { noPictures, recordingAudio, runFor, testEngine, tinyGame } from "./engineFixtures";

function remarkGame(draws: number[], trigger?: "click" | "stroke") {
  const scenes = tinyGame();
  scenes.scene.dialogues.push({ id: "dl_hm", lines: [{ text: "ふむ" }] });
  scenes.scene.serifuFrames = [
    {},
    { vapor: { trigger, holdMs: 1000, pools: [{ range: 4, lines: [{ text: "いいね", face: 2 }, { serifu: "dl_hm" }] }] } },
  ];
  const queue = [...draws];
  const game = testEngine(scenes.project, scenes.scene, { random: () => queue.shift() ?? 0 });
  game.engine.update(16);
  return game;
}

describe("passing remarks", () => {
  it("pick a line by the pool's range, leaving silence where the range outnumbers the lines", () => {
    const game = remarkGame([0.1, 0.3, 0.9]);
    const { engine } = game;
    engine.tryVaporSerifu("click");
    expect(engine.vapors.get(1)?.text).toBe("いいね");
    expect(engine.actions.active.face).toBe(2);
    engine.tryVaporSerifu("click");
    expect(engine.vapors.get(1)?.text).toBe("いいね");
    runFor(game, 1000);
    expect(engine.vapors.size).toBe(0);
    engine.tryVaporSerifu("click");
    expect(engine.vapors.get(1)?.text).toBe("ふむ");
    runFor(game, 1000);
    engine.tryVaporSerifu("click");
    expect(engine.vapors.size).toBe(0);
  });

  it("answer only their own trigger, and keep quiet during a dialogue", () => {
    const { engine } = remarkGame([0.1, 0.1], "stroke");
    engine.tryVaporSerifu("click");
    expect(engine.vapors.size).toBe(0);
    engine.fire("act_talk", "main");
    engine.tryVaporSerifu("stroke");
    expect(engine.vapors.size).toBe(0);
  });

  it("with a seeded source stay silent on about half of the tries of a range of 4 over two lines, and set face parts", () => {
    const scenes = tinyGame();
    scenes.scene.serifuFrames = [
      { vapor: { holdMs: 0, pools: [{ range: 4, lines: [{ text: "a" }, { text: "b" }], faceParts: [{ state: "st", options: [3, 4] }] }] } },
    ];
    const { engine } = testEngine(scenes.project, scenes.scene, { random: seededRandom(7) });
    engine.update(16);
    let spoken = 0;
    for (let i = 0; i < 400; i++) {
      engine.tryVaporSerifu("stroke");
      if (engine.vapors.has(0)) spoken++;
    }
    expect(spoken).toBeGreaterThan(160);
    expect(spoken).toBeLessThan(240);
    expect([3, 4]).toContain(engine.world.state("st"));
  });

  it("are drawn behind an open dialog, as the rest of the scene", () => {
    const scenes = tinyGame();
    scenes.scene.serifuFrames = [{ vapor: { holdMs: 1000, pools: [{ range: 1, lines: [{ text: "いいね" }] }] } }];
    scenes.project.ui = { dialogs: [{ id: "dlg", title: "設定", width: 0.5, controls: [] }] };
    // Each text's texture names the text, so that the drawing order can be read back.
    const text: TextSource = { defaultFont: "sans-serif", get: (value) => ({ tex: { value } as unknown as WebGLTexture, w: 40, h: 20, lines: 1 }), clearCache() {} };
    const engine = new Engine(scenes.project, scenes.scene, noPictures, text, undefined, { audio: recordingAudio(), clock: () => 1000, random: () => 0 });
    engine.update(16);
    engine.tryVaporSerifu("click");
    engine.openDialog("dlg");
    const drawn: string[] = [];
    const batch = { gl: null, beginFrame() {}, endFrame() {}, draw: (tex: { value?: string } | null) => tex?.value && drawn.push(tex.value) };
    engine.render(batch as never, { w: 1000, h: 500 });
    expect(drawn.indexOf("いいね")).toBeGreaterThanOrEqual(0);
    expect(drawn.indexOf("いいね")).toBeLessThan(drawn.indexOf("設定"));
  });
});
