import type { Button, Group, Layer } from "../../engine/content/types";
import { partSelection } from "../store/Selection";
import type { StudioStore } from "../store/StudioStore";
import { findBox, type Box } from "./box";
import { copyId, freshId, idsIn } from "./freshId";
import { inRange } from "./listMoves";
import { step } from "./step";

/** The two kinds of part that groups place. */
export type GroupedPartKind = "layer" | "button";

type GroupedPart = Layer | Button;

function partsOf(box: Box, kind: GroupedPartKind): GroupedPart[] | undefined {
  return kind === "layer" ? box.layers : box.buttons;
}

function setGroup(part: GroupedPart, group: string | undefined): void {
  if (group === undefined) delete part.group;
  else part.group = group;
}

/** The group takes over the part's place; the part then sits at the group's origin. */
function placeGroupAtPart(group: Group, kind: GroupedPartKind, part: GroupedPart): void {
  if (kind === "button") {
    const button = part as Button;
    group.x = button.rect.x;
    group.y = button.rect.y;
    if (button.anchor) group.anchor = button.anchor;
    if (button.pivot) group.pivot = button.pivot;
    button.rect.x = 0;
    button.rect.y = 0;
    delete button.anchor;
    delete button.pivot;
  } else {
    const layer = part as Layer;
    group.x = layer.x;
    group.y = layer.y;
    if (layer.anchor) group.anchor = layer.anchor;
    if (layer.align) group.pivot = layer.align;
    layer.x = 0;
    layer.y = 0;
    delete layer.anchor;
    delete layer.align;
  }
  part.group = group.id;
}

export function addGroup(
  store: StudioStore,
  windowId: string,
  viewIndex?: number,
  direction: "row" | "column" | "none" = "column",
  part?: { kind: GroupedPartKind; index: number },
): string | undefined {
  return step(store, "グループを追加", () => {
    const box = findBox(store, windowId, viewIndex)?.box;
    const parts = box && part && partsOf(box, part.kind);
    if (!box || (part && !inRange(parts, part.index))) return undefined;
    return () => {
      const groups = (box.groups ??= []);
      const group: Group = { id: freshId("grp", idsIn(groups)), name: "新しいグループ", direction, spacing: 8, x: 0, y: 0 };
      if (part && parts) placeGroupAtPart(group, part.kind, parts[part.index]);
      groups.push(group);
      store.setSelection(partSelection("group", windowId, groups.length - 1, viewIndex));
      return group.id;
    };
  });
}

export function removeGroup(store: StudioStore, windowId: string, index: number, viewIndex?: number): void {
  step(store, "グループを削除", () => {
    const box = findBox(store, windowId, viewIndex)?.box;
    const groups = box?.groups;
    if (!box || !inRange(groups, index)) return undefined;
    return () => {
      const [group] = groups.splice(index, 1);
      for (const part of [...box.layers, ...(box.buttons ?? [])]) if (part.group === group.id) delete part.group;
      store.setSelection({ kind: "window", windowId });
    };
  });
}

/** Each member is copied right after itself into the new group. */
function copyMembers<T extends GroupedPart>(parts: T[], from: string, to: string, rename: (copy: T, taken: string[]) => void): T[] {
  const taken = parts.map((part) => ("id" in part ? part.id : ""));
  return parts.flatMap((part) => {
    if (part.group !== from) return [part];
    const copy = structuredClone(part);
    copy.group = to;
    rename(copy, taken);
    return [part, copy];
  });
}

export function duplicateGroup(store: StudioStore, windowId: string, index: number, viewIndex?: number): void {
  step(store, "グループを複製", () => {
    const box = findBox(store, windowId, viewIndex)?.box;
    const groups = box?.groups;
    if (!box || !inRange(groups, index)) return undefined;
    return () => {
      const source = groups[index];
      const copy = structuredClone(source);
      copy.id = copyId(source.id, idsIn(groups));
      copy.name = `${source.name}のコピー`;
      groups.splice(index + 1, 0, copy);
      box.layers = copyMembers(box.layers, source.id, copy.id, (layer) => {
        layer.name = `${layer.name}のコピー`;
      });
      if (box.buttons) {
        box.buttons = copyMembers(box.buttons, source.id, copy.id, (button, taken) => {
          button.id = copyId(button.id, taken);
          taken.push(button.id);
          button.label = `${button.label}のコピー`;
        });
      }
      store.setSelection(partSelection("group", windowId, index + 1, viewIndex));
    };
  });
}

/** Moves every member in one part list as a block to `target.index`, counted among the other parts. */
export function moveGroupTo(
  store: StudioStore,
  windowId: string,
  groupId: string,
  target: { kind: GroupedPartKind; index: number },
  viewIndex?: number,
): void {
  step(store, "グループごと並び替え", () => {
    const box = findBox(store, windowId, viewIndex)?.box;
    const parts = box && partsOf(box, target.kind);
    if (!parts) return undefined;
    const members = parts.filter((part) => part.group === groupId);
    const others = parts.filter((part) => part.group !== groupId);
    const at = Math.max(0, Math.min(others.length, Math.trunc(target.index)));
    const reordered = [...others.slice(0, at), ...members, ...others.slice(at)];
    if (members.length === 0 || reordered.every((part, index) => part === parts[index])) return undefined;
    return () => {
      parts.splice(0, parts.length, ...reordered);
    };
  });
}

/** Puts the part into `group` (right after the group's last other member) or, with null, out of its group. */
export function setPartGroup(
  store: StudioStore,
  kind: GroupedPartKind,
  windowId: string,
  index: number,
  group: string | null,
  viewIndex?: number,
): void {
  step(store, group === null ? "グループから出す" : "グループへ入れる", () => {
    const box = findBox(store, windowId, viewIndex)?.box;
    const parts = box && partsOf(box, kind);
    if (!box || !inRange(parts, index)) return undefined;
    const part = parts[index];
    const wanted = group ?? undefined;
    if (part.group === wanted || (wanted !== undefined && !box.groups?.some((candidate) => candidate.id === wanted))) return undefined;
    return () => {
      setGroup(part, wanted);
      let at = index;
      if (wanted !== undefined) {
        const lastMember = parts.reduce((last, other, position) => (other !== part && other.group === wanted ? position : last), -1);
        if (lastMember >= 0) {
          parts.splice(index, 1);
          at = lastMember < index ? lastMember + 1 : lastMember;
          parts.splice(at, 0, part);
        }
      }
      store.setSelection(partSelection(kind, windowId, at, viewIndex));
    };
  });
}
