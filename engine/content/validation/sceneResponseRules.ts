import { isRecord, type JsonRecord } from "../../sim/jsonValues";
import { eachRecord, isIn, isSet, shown } from "./documentValues";
import { sceneEntryPlace, sceneGaugePlace, thresholdPlace } from "./places";
import type { SceneScope } from "./SceneScope";
import type { ValidationContext } from "./ValidationContext";

// What the scene answers with: the full-gauge and threshold rules of its live gauges, its reactions and
// its dialogues.

function buttonIdsOf(window: JsonRecord): Set<unknown> {
  const ids = new Set<unknown>();
  const collect = (content: JsonRecord) => eachRecord(content.buttons, (button) => ids.add(button.id));
  collect(window);
  eachRecord(window.views, collect);
  return ids;
}

export function checkEnabledGauges(context: ValidationContext, scene: SceneScope): void {
  const { issues } = context;
  if (!Array.isArray(scene.doc.enabledGauges)) return;
  for (const id of scene.doc.enabledGauges) {
    const gauge = typeof id === "string" ? context.gauges.get(id) : undefined;
    if (!gauge) continue;
    const place = sceneGaugePlace(scene, id, gauge.index);
    const { onMax } = gauge.doc;
    if (isRecord(onMax) && onMax.type === "interrupt" && isSet(onMax.reaction)) {
      if (!isIn(scene.reactions, onMax.reaction)) {
        issues.error(place, `上限時のリアクション「${shown(onMax.reaction)}」がこのシーンにありません`);
      }
    }
    eachRecord(gauge.doc.thresholds, (threshold) => {
      const here = thresholdPlace(place, threshold);
      eachRecord(threshold.effects, (effect) => {
        switch (effect.type) {
          case "reaction":
            if (!isIn(scene.reactions, effect.id)) issues.error(here, `リアクション「${shown(effect.id)}」がこのシーンにありません`);
            break;
          case "dialogue":
            if (!isIn(scene.dialogues, effect.id)) issues.error(here, `会話「${shown(effect.id)}」がこのシーンにありません`);
            break;
          case "showWindow":
            if (!isIn(scene.windows, effect.window)) issues.warn(here, `ウィンドウ「${shown(effect.window)}」がこのシーンにありません`);
            break;
          case "enableButton": {
            const window = typeof effect.window === "string" ? scene.windows.get(effect.window) : undefined;
            if (window && !buttonIdsOf(window).has(effect.button)) {
              issues.warn(here, `ボタン「${shown(effect.button)}」がウィンドウ「${shown(effect.window)}」にありません`);
            }
            break;
          }
        }
      });
    });
  }
}

export function checkReactions(context: ValidationContext, scene: SceneScope): void {
  const { issues } = context;
  eachRecord(scene.doc.reactions, (reaction, index) => {
    const place = sceneEntryPlace(scene, "reaction", reaction, index);
    const sounds = isRecord(reaction.se) && Array.isArray(reaction.se.pick) ? reaction.se.pick : [];
    for (const sound of sounds) {
      if (!isIn(context.sounds, sound)) issues.error(place, `効果音「${shown(sound)}」が project.json にありません`);
    }
    if (!isIn(scene.used, reaction.id)) issues.warn(place, "どこからも呼ばれていません");
  });
}

export function checkDialogues(context: ValidationContext, scene: SceneScope): void {
  const { issues } = context;
  eachRecord(scene.doc.dialogues, (dialogue, index) => {
    const place = sceneEntryPlace(scene, "dialogue", dialogue, index);
    if (!Array.isArray(dialogue.lines) || dialogue.lines.length === 0) issues.error(place, "セリフが1行もありません");
    eachRecord(dialogue.lines, (line) => {
      if (isSet(line.se) && !isIn(context.sounds, line.se)) issues.error(place, `効果音「${shown(line.se)}」が project.json にありません`);
    });
  });
}
