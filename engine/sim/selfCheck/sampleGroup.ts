import type { CheckContext, CheckedGame } from "./CheckContext";
import { kilnChecks } from "./kilnChecks";
import { paintChecks } from "./paintChecks";
import { wheelChecks } from "./wheelChecks";

/**
 * The regression group of the sample pottery game for the running scene, recognised by the scene's id
 * and the stage state that only the sample declares for it; none for any other game or scene.
 */
export function sampleGroupFor(game: CheckedGame): ((ctx: CheckContext) => void) | undefined {
  const declares = (stateId: string) => game.world.stateDefs.has(stateId);
  switch (game.scene.id) {
    case "paint":
      return declares("patternStage") ? paintChecks : undefined;
    case "kiln":
      return declares("fireStage") ? kilnChecks : undefined;
    case "wheel":
      return declares("potStage") ? wheelChecks : undefined;
    default:
      return undefined;
  }
}
