import { eachRecord, isIn, isSet, shown } from "./documentValues";
import { projectPlace, stageEffectsPlace, statePlace } from "./places";
import type { ValidationContext } from "./ValidationContext";

export function checkProjectReferences(context: ValidationContext): void {
  const { project, ui, issues } = context;
  if (!isIn(context.difficulties, project.defaultDifficulty)) {
    issues.error(projectPlace(), `既定の難易度「${shown(project.defaultDifficulty)}」が定義にありません`);
  }
  if (isSet(ui.confirmPopup) && !isIn(context.popups, ui.confirmPopup)) {
    issues.error(projectPlace(), `確認ポップアップ「${shown(ui.confirmPopup)}」がポップアップとして見つかりません`);
  }
}

export function checkStartScene(context: ValidationContext): void {
  const { startScene } = context.project;
  if (!isSet(startScene)) {
    context.issues.error(projectPlace(), "最初に出すシーンが決まっていません");
  } else if (!isIn(context.sceneIds, startScene)) {
    context.issues.error(projectPlace(), `最初に出すシーン「${shown(startScene)}」が存在しません`);
  }
}

/** A stage's entry effects run in whichever scene is playing, so a dialogue they start must exist in some scene. */
export function checkStageEntryEffects(context: ValidationContext): void {
  eachRecord(context.project.states, (state, stateIndex) => {
    eachRecord(state.stages, (stage, n) => {
      eachRecord(stage.onEnter, (effect) => {
        if (effect.type === "dialogue" && !isIn(context.dialoguesOfAnyScene, effect.id)) {
          context.issues.error(stageEffectsPlace(statePlace(state, stateIndex), n), `会話「${shown(effect.id)}」がどのシーンにもありません`);
        }
      });
    });
  });
}
