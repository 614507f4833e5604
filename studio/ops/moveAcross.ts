import { partSelection } from "../store/Selection";
import type { StudioStore } from "../store/StudioStore";
import { canvasRatio, findBox, sameBox, type Box, type BoxPlace, type PartPlace } from "./box";
import { gapTarget, inRange } from "./listMoves";
import { step } from "./step";

/** Where a dragged part goes: a gap index 0…n in the target box and, for grouped parts, the group there. */
export interface PartTarget extends PartPlace {
  group?: string;
}

/** How one kind of part moves between places. */
export interface MoveRules<T> {
  kind: "layer" | "button" | "hotspot";
  sameBoxLabel: string;
  otherBoxLabel: string;
  list(box: Box): T[] | undefined;
  createList(box: Box): T[];
  /** For parts that groups place: reading and setting the part's group. */
  group?: { of(part: T): string | undefined; set(part: T, group: string | undefined): void };
  refusesTarget?(target: BoxPlace): boolean;
  /** Adapts a part arriving from another box: canvas scaling (`ratio` absent when the canvases match) and rules of the target window. */
  arrive(part: T, ratio: { x: number; y: number } | undefined, target: BoxPlace): void;
}

export function moveAcross<T>(store: StudioStore, rules: MoveRules<T>, from: PartPlace, to: PartTarget): void {
  if (!store.loaded) return;
  const source = findBox(store, from.windowId, from.viewIndex);
  const target = findBox(store, to.windowId, to.viewIndex);
  const sourceList = source && rules.list(source.box);
  if (!source || !target || !inRange(sourceList, from.index) || rules.refusesTarget?.(target)) return;
  const part = sourceList[from.index];
  if (sameBox(from, to)) moveWithinBox(store, rules, sourceList, part, from, to);
  else moveToOtherBox(store, rules, source, target, sourceList, part, from, to);
}

function moveWithinBox<T>(store: StudioStore, rules: MoveRules<T>, list: T[], part: T, from: PartPlace, to: PartTarget): void {
  const moved = gapTarget(list.length, from.index, to.index);
  const regroups = rules.group !== undefined && rules.group.of(part) !== to.group;
  if (moved === undefined && !regroups) return;
  step(store, rules.sameBoxLabel, () => () => {
    const index = moved ?? from.index;
    list.splice(from.index, 1);
    list.splice(index, 0, part);
    rules.group?.set(part, to.group);
    store.setSelection(partSelection(rules.kind, to.windowId, index, to.viewIndex));
  });
}

function moveToOtherBox<T>(
  store: StudioStore,
  rules: MoveRules<T>,
  source: BoxPlace,
  target: BoxPlace,
  sourceList: T[],
  part: T,
  from: PartPlace,
  to: PartTarget,
): void {
  step(store, rules.otherBoxLabel, () => () => {
    sourceList.splice(from.index, 1);
    const targetList = rules.createList(target.box);
    const index = Math.max(0, Math.min(targetList.length, Math.trunc(to.index)));
    rules.group?.set(part, undefined);
    rules.arrive(part, source.window === target.window ? undefined : canvasRatio(source.window, target.window), target);
    targetList.splice(index, 0, part);
    store.setSelection(partSelection(rules.kind, to.windowId, index, to.viewIndex));
  });
}
