import type { StudioStore } from "../store/StudioStore";
import { effectListAt, type EffectOwner } from "./effectLists";
import { effectTemplate } from "./effectTemplates";
import { inRange } from "./listMoves";
import { step } from "./step";

/** `path` names the containers down to the list that gets the new effect. */
export function addEffect(store: StudioStore, owner: EffectOwner, listName: string, path: readonly number[]): void {
  step(store, "効果を追加", () => {
    const list = effectListAt(store, owner, listName, path);
    if (!list) return undefined;
    return () => {
      const gauge = store.scene?.enabledGauges[0] ?? store.project.gauges[0]?.id ?? "";
      list.take().push({ type: "gauge", id: gauge, add: 1, scaleByDifficulty: true });
    };
  });
}

/** The last index of `path` is the effect itself; the ones before it name its containers. */
function effectAt(store: StudioStore, owner: EffectOwner, listName: string, path: readonly number[]) {
  if (path.length === 0) return undefined;
  const list = effectListAt(store, owner, listName, path.slice(0, -1))?.current;
  const index = path[path.length - 1];
  return inRange(list, index) ? { list, index } : undefined;
}

export function removeEffect(store: StudioStore, owner: EffectOwner, listName: string, path: readonly number[]): void {
  step(store, "効果を削除", () => {
    const found = effectAt(store, owner, listName, path);
    if (!found) return undefined;
    return () => {
      found.list.splice(found.index, 1);
    };
  });
}

export function setEffectType(store: StudioStore, owner: EffectOwner, listName: string, path: readonly number[], type: string): void {
  step(store, "効果の種類を変更", () => {
    const found = effectAt(store, owner, listName, path);
    if (!found) return undefined;
    return () => {
      found.list[found.index] = effectTemplate(type, store);
    };
  });
}
