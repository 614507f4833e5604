import { isRecord } from "../../sim/jsonValues";
import { inLoadingSet } from "../manifest";
import { checkCondition } from "./conditionCheck";
import { eachRecord, isIn, isSet, shown } from "./documentValues";
import { commonWindowPlace } from "./places";
import { checkUiAction } from "./uiActionCheck";
import type { ValidationContext } from "./ValidationContext";
import { movesParam, variantIds, walkWindow, type WindowPartRules } from "./windowWalk";

// Common windows are drawn over every scene: they may use only pictures that every scene loads, and
// nothing in them may point at one scene's actions.
const NO_SCENE_GROUPS: readonly string[] = [];

function commonWindowRules(context: ValidationContext): WindowPartRules {
  const { issues } = context;
  return {
    layer(layer, place) {
      checkCondition(context, layer.visibleWhen, place);
      if (isSet(layer.boundTo) && !isIn(context.states, layer.boundTo)) {
        issues.error(place, `追従先のステート「${shown(layer.boundTo)}」が存在しません`);
      }
      for (const id of variantIds(layer)) {
        const picture = context.pictures.record(id);
        if (!picture) {
          issues.error(place, `素材「${id}」が見つかりません`);
        } else if (!inLoadingSet(picture, NO_SCENE_GROUPS)) {
          issues.error(
            place,
            `素材「${id}」はグループ「${picture.scene}」です。共通ウィンドウには、assets 直下か common フォルダの素材を使えます`,
          );
        }
      }
    },
    button(button, place) {
      checkCondition(context, button.visibleWhen, place);
      checkCondition(context, button.enabledWhen, place);
      const { action } = button;
      if (!isRecord(action)) return;
      if (action.type === "ui") checkUiAction(context, action.action, place);
      if (action.type === "action") {
        issues.error(place, "共通ウィンドウのボタンからは、シーンのアクションを呼べません。動作を「共通UIの操作」にしてください");
      }
    },
    hotspot(_hotspot, place) {
      issues.error(place, "共通ウィンドウには当たり判定を置けません。割り当てるアクションがシーンごとのためです");
    },
    slider(slider, place) {
      if (movesParam(slider) && !isIn(context.params, slider.param)) {
        issues.error(place, `実行時パラメータ「${shown(slider.param)}」が存在しません`);
      }
    },
  };
}

export function checkCommonWindows(context: ValidationContext): void {
  const rules = commonWindowRules(context);
  eachRecord(context.ui.windows, (window, index) => walkWindow(context, window, commonWindowPlace(window, index), rules));
}
