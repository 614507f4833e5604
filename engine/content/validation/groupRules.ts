import type { JsonRecord } from "../../sim/jsonValues";
import { checkCondition } from "./conditionCheck";
import { eachRecord, isSet, shown } from "./documentValues";
import type { Place } from "./issue";
import { windowItemPlace } from "./places";
import type { ValidationContext } from "./ValidationContext";

/** Groups of one window or view: only its own layers and buttons can be members. */
export function checkGroups(context: ValidationContext, content: JsonRecord, window: Place, viewIndex: number | undefined): void {
  const { issues } = context;
  const members = new Set<unknown>();
  eachRecord(content.layers, (layer) => members.add(layer.group));
  eachRecord(content.buttons, (button) => members.add(button.group));
  const groups = new Set<unknown>();
  eachRecord(content.groups, (group, index) => {
    groups.add(group.id);
    const place = windowItemPlace(window, "group", shown(group.name), group, index, viewIndex);
    checkCondition(context, group.visibleWhen, place);
    if (!members.has(group.id)) issues.warn(place, "グループが空です。レイヤーやボタンを入れると並びます");
  });
  const memberOfNone = (item: JsonRecord) => isSet(item.group) && !groups.has(item.group);
  eachRecord(content.layers, (layer, index) => {
    if (!memberOfNone(layer)) return;
    const place = windowItemPlace(window, "layer", shown(layer.name), layer, index, viewIndex);
    issues.error(place, `グループ「${shown(layer.group)}」がこのウィンドウにありません`);
  });
  eachRecord(content.buttons, (button, index) => {
    if (!memberOfNone(button)) return;
    const place = windowItemPlace(window, "button", shown(button.label), button, index, viewIndex);
    issues.error(place, `グループ「${shown(button.group)}」がこのウィンドウにありません`);
  });
}
