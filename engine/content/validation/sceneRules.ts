import { isRecord, type JsonRecord } from "../../sim/jsonValues";
import { inLoadingSet } from "../manifest";
import { isIn, isSet, shown } from "./documentValues";
import { checkEffects } from "./effectCheck";
import { sceneFieldPlace } from "./places";
import { checkActions, checkCommands } from "./sceneActionRules";
import { checkDialogues, checkEnabledGauges, checkReactions } from "./sceneResponseRules";
import { SceneScope } from "./SceneScope";
import { checkSceneWindows } from "./sceneWindowRules";
import type { ValidationContext } from "./ValidationContext";

function checkSceneFields(context: ValidationContext, scene: SceneScope): void {
  const { issues, pictures } = context;
  const { doc } = scene;
  if (Array.isArray(doc.enabledGauges)) {
    for (const gauge of doc.enabledGauges) {
      if (!isIn(context.gauges, gauge)) issues.error(sceneFieldPlace(scene, "enabledGauges"), `ゲージ「${shown(gauge)}」が存在しません`);
    }
  }
  for (const group of scene.assetScenes) {
    if (!pictures.groups.has(group)) issues.warn(sceneFieldPlace(scene, "assetScenes"), `素材グループ「${group}」に素材がありません`);
  }
  if (isSet(doc.serifuWindow) && !isIn(scene.windows, doc.serifuWindow)) {
    issues.error(sceneFieldPlace(scene, "serifuWindow"), `ウィンドウ「${shown(doc.serifuWindow)}」がこのシーンにありません`);
  }
  checkEffects(context, scene, doc.onEnter, sceneFieldPlace(scene, "onEnter"));
  const image = isRecord(doc.background) ? doc.background.image : undefined;
  if (isSet(image)) {
    const picture = typeof image === "string" ? pictures.record(image) : undefined;
    if (!picture) {
      issues.error(sceneFieldPlace(scene, "background"), `背景の素材「${shown(image)}」が見つかりません`);
    } else if (!inLoadingSet(picture, scene.assetScenes)) {
      issues.error(
        sceneFieldPlace(scene, "background"),
        `背景の素材「${shown(image)}」はグループ「${picture.scene}」ですが、このシーンは読み込みません`,
      );
    }
  }
  if (isSet(doc.amb) && !isIn(context.sounds, doc.amb)) {
    issues.error(sceneFieldPlace(scene, "amb"), `音源「${shown(doc.amb)}」が project.json にありません`);
  }
}


export function checkScene(context: ValidationContext, doc: JsonRecord, index: number): void {
  const scene = new SceneScope(context.project, doc, index);
  checkSceneFields(context, scene);
  checkSceneWindows(context, scene);
  checkCommands(context, scene);
  checkActions(context, scene);
  checkEnabledGauges(context, scene);
  checkReactions(context, scene);
  checkDialogues(context, scene);
}
