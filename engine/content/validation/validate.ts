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
import { checkTextLengths } from "./textRules";
import { ValidationContext } from "./ValidationContext";

/**
 * Every problem of a loaded project that can be found without running it, in a fixed walk order. It
 * changes nothing and never throws: documents are read as whatever JSON they hold.
 */
export function validate(loaded: LoadedProject, pictures: PictureIndex): ValidationIssue[] {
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
  eachRecord(context.scenes, (scene, index) => checkScene(context, scene, index));
  checkStageEntryEffects(context);
  checkTextLengths(context);
  const shapeIssues = isRecord(loaded) && Array.isArray(loaded.shapeIssues) ? loaded.shapeIssues : [];
  return [...shapeIssues, ...context.issues.all];
}
