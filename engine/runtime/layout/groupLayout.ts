import type { AnchorName, Button, Group, Layer, Placement, Rect, Size } from "../../content/types";
import { isFiniteNumber, numberOr } from "../../sim/jsonValues";
import { anchoredPoint, resolveAnchoredRect } from "./anchoredRect";
import { rectOf } from "./documentValues";
import { naturalOf } from "./layerVariant";
import type { LayoutSources } from "./layoutSources";
import type { ViewContent } from "./ViewSelection";

export type GroupMember = Layer | Button;

/** A group's rectangle and its members' boxes, in canvas pixels. */
export interface GroupLayout {
  frame: Rect;
  boxes: Map<GroupMember, Rect>;
}

interface Member {
  item: GroupMember;
  /** The member's own stored position, used by groups that do not arrange. */
  x: number;
  y: number;
  w: number;
  h: number;
  anchor?: AnchorName;
  pivot?: AnchorName;
}

type Direction = "row" | "column" | "none";

/** Absent means a row; anything unknown lays out as a column. */
function directionOf(group: Group): Direction {
  const { direction } = group;
  return direction === undefined || direction === "row" ? "row" : direction === "none" ? "none" : "column";
}

/** Where members start within free space (which may be negative): "center" half of it, "end" all of it, else none. */
function placementOffset(placement: Placement | undefined, free: number): number {
  return placement === "center" ? free / 2 : placement === "end" ? free : 0;
}

export function groupOf(item: { group?: string }, view: ViewContent): Group | undefined {
  return item.group === undefined ? undefined : view.groups.find((group) => group.id === item.group);
}

/** Visible layers, then visible buttons, of the group; a layer without a natural size takes no room. */
function membersOf(view: ViewContent, group: Group, sources: LayoutSources): Member[] {
  const members: Member[] = [];
  for (const layer of view.layers) {
    if (layer.group !== group.id || !sources.holds(layer.visibleWhen)) continue;
    const natural = naturalOf(layer, sources.variantIndex(layer), sources);
    if (natural) members.push({ item: layer, x: layer.x, y: layer.y, w: natural.w, h: natural.h, anchor: layer.anchor, pivot: layer.align });
  }
  for (const button of view.buttons) {
    if (button.group !== group.id || !sources.isButtonVisible(button)) continue;
    const { x, y, w, h } = rectOf(button.rect);
    members.push({ item: button, x, y, w, h, anchor: button.anchor, pivot: button.pivot });
  }
  return members;
}

/** The span of the members along a row or column, without padding. */
function span(members: readonly Member[], along: "w" | "h", spacing: number): number {
  return members.reduce((sum, member) => sum + member[along], 0) + spacing * Math.max(0, members.length - 1);
}

const largest = (members: readonly Member[], pick: (member: Member) => number) => Math.max(0, ...members.map(pick));

/** The content size including padding, from which a group without its own `w`, `h` takes its frame. */
function contentSize(members: readonly Member[], direction: Direction, grid: number, spacing: number, padding: number): Size {
  let w: number;
  let h: number;
  if (grid > 0) {
    const columns = Math.min(grid, Math.max(1, members.length));
    const rows = Math.max(1, Math.ceil(members.length / grid));
    w = columns * largest(members, (m) => m.w) + spacing * (columns - 1);
    h = rows * largest(members, (m) => m.h) + spacing * (rows - 1);
  } else if (direction === "none") {
    w = largest(members, (m) => m.x + m.w);
    h = largest(members, (m) => m.y + m.h);
  } else if (direction === "row") {
    w = span(members, "w", spacing);
    h = largest(members, (m) => m.h);
  } else {
    w = largest(members, (m) => m.w);
    h = span(members, "h", spacing);
  }
  return { w: w + 2 * padding, h: h + 2 * padding };
}

/**
 * Places a group and its members. Grids put members in cells of the largest member size; rows and
 * columns line members up with `justify` along and `align` across; "none" keeps each member's own
 * position inside the group. Members keep their own sizes and hidden members leave no gap.
 */
export function groupLayout(view: ViewContent, group: Group, canvas: Size, sources: LayoutSources): GroupLayout {
  const members = membersOf(view, group, sources);
  const direction = directionOf(group);
  const spacing = numberOr(group.spacing, 0);
  const padding = numberOr(group.padding, 0);
  const grid = direction !== "none" && isFiniteNumber(group.columns) && group.columns > 0 ? group.columns : 0;
  const content = contentSize(members, direction, grid, spacing, padding);
  const stretchX = group.stretch === "x" || group.stretch === "both";
  const stretchY = group.stretch === "y" || group.stretch === "both";
  // A stretched axis takes its stored size as the far margin, 0 when none is stored.
  const stored = {
    x: numberOr(group.x, 0),
    y: numberOr(group.y, 0),
    w: isFiniteNumber(group.w) ? group.w : stretchX ? 0 : content.w,
    h: isFiniteNumber(group.h) ? group.h : stretchY ? 0 : content.h,
  };
  const frame = resolveAnchoredRect(stored, canvas, group);
  const inner = {
    x: frame.x + padding,
    y: frame.y + padding,
    w: Math.max(0, frame.w - 2 * padding),
    h: Math.max(0, frame.h - 2 * padding),
  };
  const boxes = new Map<GroupMember, Rect>();
  const place = (member: Member, x: number, y: number) => boxes.set(member.item, { x, y, w: member.w, h: member.h });

  if (grid > 0) {
    const cellW = largest(members, (m) => m.w);
    const cellH = largest(members, (m) => m.h);
    members.forEach((member, i) => {
      const column = i % grid;
      const row = Math.floor(i / grid);
      place(member, inner.x + column * (cellW + spacing), inner.y + row * (cellH + spacing));
    });
  } else if (direction === "none") {
    for (const member of members) {
      const p = anchoredPoint(member.x, member.y, member.w, member.h, inner, member.anchor, member.pivot);
      place(member, inner.x + p.x, inner.y + p.y);
    }
  } else if (direction === "row") {
    let x = inner.x + placementOffset(group.justify, inner.w - span(members, "w", spacing));
    for (const member of members) {
      place(member, x, inner.y + placementOffset(group.align, inner.h - member.h));
      x += member.w + spacing;
    }
  } else {
    let y = inner.y + placementOffset(group.justify, inner.h - span(members, "h", spacing));
    for (const member of members) {
      place(member, inner.x + placementOffset(group.align, inner.w - member.w), y);
      y += member.h + spacing;
    }
  }
  return { frame, boxes };
}

export function groupFrame(view: ViewContent, group: Group, canvas: Size, sources: LayoutSources): Rect {
  return groupLayout(view, group, canvas, sources).frame;
}
