import { isRecord } from "../../sim/jsonValues";
import { eachRecord, isIn, shown } from "./documentValues";
import type { Place } from "./issue";
import type { ValidationContext } from "./ValidationContext";

/** Reports a UI action of a common window or dialog that names a missing dialog, popup, scene, setting or difficulty. */
export function checkUiAction(context: ValidationContext, action: unknown, place: Place): void {
  if (!isRecord(action)) return;
  const { issues } = context;
  const { id } = action;
  switch (action.type) {
    case "openDialog":
      if (!isIn(context.dialogs, id)) issues.error(place, `ダイアログ「${shown(id)}」が存在しません`);
      break;
    case "openPopup":
      if (!isIn(context.popups, id)) {
        issues.error(place, `ポップアップ「${shown(id)}」が存在しません（共通ウィンドウを「ポップアップにする」にしてください）`);
      }
      break;
    case "gotoScene":
      if (!isIn(context.sceneIds, id)) issues.error(place, `シーン「${shown(id)}」が存在しません`);
      eachRecord(action.set, (entry) => {
        if (typeof entry.value === "boolean") {
          if (!isIn(context.flags, entry.id)) issues.error(place, `遷移先で据えるフラグ「${shown(entry.id)}」が存在しません`);
        } else if (!isIn(context.states, entry.id)) {
          issues.error(place, `遷移先で据えるステート「${shown(entry.id)}」が存在しません`);
        }
      });
      eachRecord(action.grant, (entry) => {
        if (!isIn(context.gauges, entry.id)) issues.error(place, `遷移先で経験値を与えるゲージ「${shown(entry.id)}」が存在しません`);
      });
      break;
    case "toggleSetting":
      if (!isIn(context.settings, id)) issues.error(place, `設定値「${shown(id)}」が存在しません`);
      break;
    case "setDifficulty":
      if (!isIn(context.difficulties, id)) issues.error(place, `難易度「${shown(id)}」が存在しません`);
      break;
  }
}
