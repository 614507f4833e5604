import { checkCondition } from "./conditionCheck";
import { eachRecord, isIn, shown } from "./documentValues";
import { commonUiPlace, dialogPlace } from "./places";
import { checkUiAction } from "./uiActionCheck";
import type { ValidationContext } from "./ValidationContext";

export function checkDialogs(context: ValidationContext): void {
  const { issues } = context;
  eachRecord(context.ui.dialogs, (dialog, index) => {
    const place = dialogPlace(dialog, index);
    const { width } = dialog;
    if (typeof width === "number" && (width <= 0 || width > 1)) issues.warn(place, `幅 ${width} は 0〜1 の割合で書きます`);
    eachRecord(dialog.controls, (control) => {
      switch (control.type) {
        case "setting":
          if (!isIn(context.settings, control.id)) issues.error(place, `設定「${shown(control.id)}」が存在しません`);
          break;
        case "button":
          checkUiAction(context, control.action, place);
          checkCondition(context, control.visibleWhen, place);
          break;
        case "difficulty":
          if (context.difficulties.size === 0) issues.warn(place, "難易度が1つも定義されていません");
          break;
      }
    });
  });
}

/** A tint control is pointless when no scene has a layer that takes the tint. */
export function checkTint(context: ValidationContext): void {
  let hasTintControl = false;
  eachRecord(context.ui.dialogs, (dialog) => {
    eachRecord(dialog.controls, (control) => {
      if (control.type === "tint") hasTintControl = true;
    });
  });
  if (hasTintControl && !anySceneLayerTintable(context)) {
    context.issues.warn(commonUiPlace(), "色調整がありますが、tintable なレイヤーが1枚もありません");
  }
}

function anySceneLayerTintable(context: ValidationContext): boolean {
  let found = false;
  const look = (content: unknown) =>
    eachRecord(content, (layer) => {
      if (layer.tintable === true) found = true;
    });
  eachRecord(context.scenes, (scene) => {
    eachRecord(scene.windows, (window) => {
      look(window.layers);
      eachRecord(window.views, (view) => look(view.layers));
    });
  });
  return found;
}
