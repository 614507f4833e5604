import { isRecord, type JsonRecord } from "../../sim/jsonValues";
import { checkCondition } from "./conditionCheck";
import { eachRecord, isSet, shown } from "./documentValues";
import { checkGroups } from "./groupRules";
import type { Place } from "./issue";
import { windowItemPlace } from "./places";
import type { ValidationContext } from "./ValidationContext";

/** The rules for the parts of a window; common windows and scene windows each have their own. */
export interface WindowPartRules {
  layer(layer: JsonRecord, place: Place): void;
  button(button: JsonRecord, place: Place, window: JsonRecord): void;
  hotspot(hotspot: JsonRecord, place: Place): void;
  slider(slider: JsonRecord, place: Place): void;
}

/**
 * A window's condition, then its own groups, layers, buttons and hotspots, then those of each view, then
 * its sliders, which belong to the window whatever view is shown.
 */
export function walkWindow(context: ValidationContext, window: JsonRecord, place: Place, rules: WindowPartRules): void {
  checkCondition(context, window.visibleWhen, place);
  walkContent(context, window, window, place, undefined, rules);
  eachRecord(window.views, (view, viewIndex) => walkContent(context, window, view, place, viewIndex, rules));
  eachRecord(window.sliders, (slider, index) => {
    rules.slider(slider, windowItemPlace(place, "slider", shown(slider.id), slider, index, undefined));
  });
}

function walkContent(
  context: ValidationContext,
  window: JsonRecord,
  content: JsonRecord,
  place: Place,
  viewIndex: number | undefined,
  rules: WindowPartRules,
): void {
  checkGroups(context, content, place, viewIndex);
  eachRecord(content.layers, (layer, index) => {
    rules.layer(layer, windowItemPlace(place, "layer", shown(layer.name), layer, index, viewIndex));
  });
  eachRecord(content.buttons, (button, index) => {
    rules.button(button, windowItemPlace(place, "button", shown(button.id), button, index, viewIndex), window);
  });
  eachRecord(content.hotspots, (hotspot, index) => {
    rules.hotspot(hotspot, windowItemPlace(place, "hotspot", shown(hotspot.id), hotspot, index, viewIndex));
  });
}

/** The picture ids a layer's variants name: entries that are ids, or records with an id; null draws nothing. */
export function variantIds(layer: JsonRecord): string[] {
  const ids: string[] = [];
  if (!Array.isArray(layer.variants)) return ids;
  for (const variant of layer.variants) {
    if (typeof variant === "string") ids.push(variant);
    else if (isRecord(variant) && typeof variant.id === "string") ids.push(variant.id);
  }
  return ids;
}

/** Whether a slider moves a param: it has none of the other bindings (volume, tint, brightness, auto). */
export function movesParam(slider: JsonRecord): boolean {
  return !(isSet(slider.volume) || slider.tint === true || slider.brightness === true || slider.auto === true);
}
