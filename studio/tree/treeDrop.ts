import { EditOps } from "../ops/EditOps";
import type { StudioStore } from "../store/StudioStore";
import type { BoxRef, DropSpot, TreeRow, TreeSpot } from "./TreeRow";

export type DropPlace = "before" | "after" | "into";

function sameBox(a: BoxRef, b: BoxRef): boolean {
  return a.windowId === b.windowId && a.viewIndex === b.viewIndex;
}

/** Whether `dragged` can land on `drop`, before anything is done. */
function accepts(dragged: TreeSpot, drop: DropSpot): boolean {
  if (drop.at === "into") return (dragged.kind === "layer" || dragged.kind === "button") && sameBox(dragged, drop);
  const target = drop.spot;
  if (dragged.kind === "group") return (target.kind === "layer" || target.kind === "button") && drop.at === "row" && sameBox(dragged, target);
  if (dragged.kind !== target.kind) return false;
  switch (dragged.kind) {
    case "list":
      return target.kind === "list" && target.list === dragged.list;
    case "view":
    case "slider":
      return (target.kind === "view" || target.kind === "slider") && target.windowId === dragged.windowId;
    default:
      return true;
  }
}

/** The spot of a row that takes this drag: add rows carry one per kind, and the dragged kind chooses. */
export function dropFor(dragged: TreeSpot, row: TreeRow): DropSpot | undefined {
  return row.drops?.find((drop) => accepts(dragged, drop));
}

/** Where a drop lands on a row: into a group, always after an add row, else by the half under the pointer. */
export function dropPlace(drop: DropSpot, lowerHalf: boolean): DropPlace {
  if (drop.at === "into") return "into";
  if (drop.at === "end") return "after";
  return lowerHalf ? "after" : "before";
}

/** Runs the edit operation a drop stands for; a combination that means nothing does nothing. */
export function runDrop(store: StudioStore, dragged: TreeSpot, drop: DropSpot, place: DropPlace): void {
  if (!accepts(dragged, drop)) return;
  if (drop.at === "into") {
    if (dragged.kind === "layer" || dragged.kind === "button") {
      EditOps.setPartGroup(store, dragged.kind, dragged.windowId, dragged.index, drop.groupId, dragged.viewIndex);
    }
    return;
  }
  const target = drop.spot;
  // The gap the drop makes: before the target row, after it, or at the end of its list.
  const gap = drop.at === "end" ? target.index : target.index + (place === "after" ? 1 : 0);
  if (dragged.kind === "group") {
    if (target.kind === "layer" || target.kind === "button") {
      EditOps.moveGroupTo(store, dragged.windowId, dragged.id, { kind: target.kind, index: gap }, dragged.viewIndex);
    }
    return;
  }
  switch (dragged.kind) {
    case "list":
      return EditOps.moveInList(store, dragged.list, dragged.index, gap);
    case "window":
      return EditOps.moveWindowTo(store, dragged.index, gap);
    case "commonWindow":
      return EditOps.moveCommonWindowTo(store, dragged.index, gap);
    case "scene":
      return EditOps.moveScene(store, dragged.index, gap > dragged.index ? gap - 1 : gap);
    case "view":
      return EditOps.moveViewTo(store, dragged.windowId, dragged.index, gap);
    case "slider":
      return EditOps.moveSliderTo(store, dragged.windowId, dragged.index, gap);
    case "layer":
    case "button":
    case "hotspot": {
      if (target.kind !== dragged.kind) return;
      const from = { windowId: dragged.windowId, viewIndex: dragged.viewIndex, index: dragged.index };
      const to = { windowId: target.windowId, viewIndex: target.viewIndex, index: gap, group: drop.at === "row" ? target.group : undefined };
      if (dragged.kind === "layer") EditOps.moveLayerAcross(store, from, to);
      else if (dragged.kind === "button") EditOps.moveButtonAcross(store, from, to);
      else EditOps.moveHotspotAcross(store, from, to);
    }
  }
}
