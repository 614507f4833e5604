import { describe, expect, it } from "vitest";
import { loadSampleFromDisk } from "../sim/selfCheck/fixtures/sampleOnDisk";
import { runSelfCheck } from "../sim/selfCheck/runSelfCheck";
import { runFor, testEngine } from "./engineFixtures";

describe("the self-check on the engine", () => {
  it.each(["wheel", "paint", "kiln"])("passes every check in the sample's scene %s while the scene runs", (sceneId) => {
    const { project, scenes } = loadSampleFromDisk();
    const scene = scenes.find((candidate) => candidate.id === sceneId)!;
    const game = testEngine(project, scene);
    runFor(game, 3000);
    // The suite's restarts end a running conversation (and its lock); play the entry's talk out first.
    while (game.engine.dialogueActive) {
      game.engine.actions.advanceDialogue();
      runFor(game, 100);
    }
    const before = game.engine.world.snapshot();

    const failed = runSelfCheck(game.engine).filter((result) => !result.pass);

    expect(failed).toEqual([]);
    expect(game.engine.world.snapshot()).toEqual(before);
    expect(() => runFor(game, 1000)).not.toThrow();
  });
});
