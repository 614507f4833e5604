import { describe, expect, it } from "vitest";
import { loadSampleFromDisk } from "../../engine/sim/selfCheck/fixtures/sampleOnDisk";
import { World } from "../../engine/sim/World";
import { readSnapshot, takeSnapshot } from "./playSnapshot";

const { project, scenes } = loadSampleFromDisk();
const kiln = scenes.find((scene) => scene.id === "kiln")!;

function playedKiln(): World {
  const world = new World(project, kiln);
  world.addGauge("heat", 64);
  world.setFlag("kiln_opened", true);
  world.consumed.add("cmd_peek");
  world.hand = "active";
  world.update(500);
  return world;
}

describe("play snapshots", () => {
  it("restore the same world after a trip through their file text", () => {
    const played = playedKiln();
    const text = JSON.stringify(takeSnapshot("kiln", played));
    const fresh = new World(project, kiln);
    const read = readSnapshot(JSON.parse(text), scenes, fresh);
    fresh.restore(read.world);
    expect(read.scene).toBe(kiln);
    expect(fresh.snapshot()).toEqual(played.snapshot());
  });

  it.each([
    ["a scene that is gone", (raw: { scene: string }) => (raw.scene = "garden"), 'スナップショットのシーン "garden" はもうありません'],
    [
      "a gauge and a state that are gone",
      (raw: { world: { gauges: Record<string, number>; states: Record<string, number> } }) => {
        raw.world.gauges.smoke = 3;
        raw.world.states.glaze = 1;
      },
      'スナップショットにある ゲージ "smoke"、状態 "glaze" はもうありません',
    ],
    ["another format version", (raw: { formatVersion: number }) => (raw.formatVersion = 9), "スナップショットの形式のバージョンが違います（9）"],
    ["a broken set", (raw: { world: { consumed: unknown } }) => (raw.world.consumed = "x"), "スナップショットが壊れています（consumed）"],
  ])("say so for %s instead of starting", (_case, change, message) => {
    const raw = JSON.parse(JSON.stringify(takeSnapshot("kiln", playedKiln())));
    change(raw);
    expect(() => readSnapshot(raw, scenes, new World(project, kiln))).toThrow(message);
  });
});
