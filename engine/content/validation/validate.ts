import type { LoadedProject } from "../types";
import { checkCommonWindows } from "./commonWindowRules";
import { checkDialogs, checkTint } from "./dialogRules";
import { checkDifficulties, checkGauges, checkParams, checkStates } from "./definitionRules";
import { eachRecord } from "./documentValues";
import { isRecord } from "../../sim/jsonValues";
import type { ValidationIssue } from "./issue";
import type { PictureIndex } from "./PictureIndex";
import { checkProjectReferences, checkStageEntryEffects, checkStartScene } from "./projectRules";
import { checkScene } from "./sceneRules";
import type { SceneIssues } from "./SceneIssues";
import { checkProjectTextLengths, checkSceneTextLengths } from "./textRules";
import { ValidationContext } from "./ValidationContext";

/**
 * Every problem of a loaded project that can be found without running it, in a fixed walk order. It
 * changes nothing and never throws: documents are read as whatever JSON they hold. With `reuse`, a
 * scene whose document and surroundings are as at an earlier run gives that run's issues again.
 */
export function validate(loaded: LoadedProject, pictures: PictureIndex, reuse?: SceneIssues): ValidationIssue[] {
  const context = new ValidationContext(loaded, pictures);
  checkProjectReferences(context);
  checkDifficulties(context);
  checkGauges(context);
  checkStates(context);
  checkParams(context);
  checkStartScene(context);
  checkCommonWindows(context);
  checkDialogs(context);
  checkTint(context);
  const scenes = reuse?.begin(context) ?? { checks: checkScene, texts: checkSceneTextLengths };
  eachRecord(context.scenes, (scene, index) => scenes.checks(context, scene, index));
  checkStageEntryEffects(context);
  checkProjectTextLengths(context);
  eachRecord(context.scenes, (scene, index) => scenes.texts(context, scene, index));
  const shapeIssues = isRecord(loaded) && Array.isArray(loaded.shapeIssues) ? loaded.shapeIssues : [];
  return [...shapeIssues, ...context.issues.all];
}
