import { isRecord } from "../jsonValues";
import { CheckContext, type CheckedGame, type CheckResult } from "./CheckContext";
import { commonUiChecks } from "./commonUiChecks";
import { miniGameChecks } from "./miniGameChecks";
import { sampleGroupFor } from "./sampleGroup";
import { startSceneCheck } from "./startSceneCheck";

/**
 * Runs the built-in checks against the running game and leaves its World exactly as it was. The checks
 * restart the scene, so auto-repeat, views, popups and the runner's conversation and timers stay reset.
 * A check that throws ends the suite with that error, after the World has been put back.
 */
export function runSelfCheck(game: CheckedGame): CheckResult[] {
  const { world } = game;
  const snapshot = world.snapshot();
  const ctx = new CheckContext(game);
  try {
    sampleGroupFor(game)?.(ctx);
    startSceneCheck(ctx);
    if (isRecord(game.project.ui)) commonUiChecks(ctx, game.project.ui);
    miniGameChecks(ctx);
  } finally {
    world.restore(snapshot);
    // The conversation that held the dialogue lock and its pins, if any, was ended by the restarts; a
    // restored lock with nobody to release it would leave the game unplayable until the next scene.
    if (!game.actions.dialogueActive) {
      world.dialogueLock = false;
      world.expressionPins.clear();
    }
  }
  return ctx.results;
}
