import { contradiction } from "../../sim/contradiction";
import { isRecord, type JsonRecord } from "../../sim/jsonValues";
import { inLoadingSet } from "../manifest";
import { checkCondition } from "./conditionCheck";
import { countOf, eachRecord, isIn, isSet, shown } from "./documentValues";
import type { Place } from "./issue";
import { sceneWindowPlace } from "./places";
import type { SceneScope } from "./SceneScope";
import type { ValidationContext } from "./ValidationContext";
import { movesParam, variantIds, walkWindow, type WindowPartRules } from "./windowWalk";

function checkLayer(context: ValidationContext, scene: SceneScope, layer: JsonRecord, place: Place): void {
  const { issues } = context;
  checkCondition(context, layer.visibleWhen, place);
  const { text } = layer;
  // A text layer naming a state shows the state's value, so its own text may rightly be empty.
  if (isRecord(text) && !isSet(text.state) && !(typeof text.value === "string" && text.value.trim() !== "")) {
    issues.warn(place, "文字レイヤーの内容が空です");
  }
  if (!isRecord(text) && countOf(layer.variants) === 0) {
    issues.warn(place, "素材も文字も無いので、このレイヤーは何も描きません");
  }
  if (isSet(layer.boundTo)) {
    const state = typeof layer.boundTo === "string" ? context.states.get(layer.boundTo) : undefined;
    if (!state) {
      issues.error(place, `追従先のステート「${shown(layer.boundTo)}」が存在しません`);
    } else if (state.doc.type === "stage") {
      const stages = countOf(state.doc.stages);
      const variants = countOf(layer.variants);
      if (stages !== variants) issues.warn(place, `段階数（${stages}）とバリアント数（${variants}）が一致していません`);
    }
  }
  for (const id of variantIds(layer)) {
    const picture = context.pictures.record(id);
    if (!picture) {
      issues.error(place, `素材「${id}」が見つかりません`);
    } else if (!inLoadingSet(picture, scene.assetScenes)) {
      issues.error(place, `素材「${id}」はグループ「${picture.scene}」ですが、このシーンは読み込みません`);
    }
  }
}

function checkButton(context: ValidationContext, scene: SceneScope, button: JsonRecord, place: Place, window: JsonRecord): void {
  const { issues } = context;
  checkCondition(context, button.visibleWhen, place);
  checkCondition(context, button.enabledWhen, place);
  const { action } = button;
  if (!isRecord(action)) return;
  switch (action.type) {
    case "action":
      if (!isIn(scene.actions, action.id)) issues.error(place, `アクション「${shown(action.id)}」が存在しません`);
      break;
    case "toggleAuto":
    case "setAuto":
      if (!isSet(action.action)) break;
      if (!isIn(scene.actions, action.action)) issues.error(place, `オートで繰り返すアクション「${shown(action.action)}」が存在しません`);
      break;
    case "viewChange": {
      const target = isSet(action.window) ? action.window : window.id;
      const targetWindow = typeof target === "string" ? scene.windows.get(target) : undefined;
      if (!targetWindow) {
        issues.error(place, `ウィンドウ「${shown(target)}」がこのシーンにありません`);
      } else if (countOf(targetWindow.views) < 2) {
        issues.warn(place, `ウィンドウ「${shown(target)}」の画角が2つ未満なので、切り替わりません`);
      }
      break;
    }
  }
}

function checkHotspot(context: ValidationContext, scene: SceneScope, hotspot: JsonRecord, place: Place): void {
  const { issues } = context;
  checkCondition(context, hotspot.enabledWhen, place);
  const contradicted = contradiction(hotspot.enabledWhen);
  if (contradicted) issues.warn(place, contradicted);
  if (countOf(hotspot.bindings) === 0) issues.warn(place, "入力が1つも割り当てられていません");
  eachRecord(hotspot.bindings, (binding) => {
    if (!isIn(scene.actions, binding.action)) issues.error(place, `アクション「${shown(binding.action)}」が存在しません`);
    const { input, distance } = binding;
    // A missing distance can never be travelled either, so it counts as 0.
    if ((input === "drag" || input === "stroke") && !(typeof distance === "number" && distance > 0)) {
      issues.error(place, `${input} の距離が 0 以下です`);
    }
  });
}

function checkSlider(context: ValidationContext, slider: JsonRecord, place: Place): void {
  const { issues } = context;
  checkCondition(context, slider.visibleWhen, place);
  const param = movesParam(slider);
  if (param && !isIn(context.params, slider.param)) {
    issues.error(place, `パラメータ「${shown(slider.param)}」が project.json で宣言されていません`);
  }
  const { min, max } = slider;
  if (typeof min !== "number" || typeof max !== "number") return;
  if (min === max) issues.error(place, "min と max が同じ値です（範囲がありません）");
  else if (param && min > max) issues.error(place, `min（${min}）が max（${max}）より大きいです`);
}

export function checkSceneWindows(context: ValidationContext, scene: SceneScope): void {
  const rules: WindowPartRules = {
    layer: (layer, place) => checkLayer(context, scene, layer, place),
    button: (button, place, window) => checkButton(context, scene, button, place, window),
    hotspot: (hotspot, place) => checkHotspot(context, scene, hotspot, place),
    slider: (slider, place) => checkSlider(context, slider, place),
  };
  eachRecord(scene.doc.windows, (window, index) => walkWindow(context, window, sceneWindowPlace(scene, window, index), rules));
}
