import type { Button, Group, Layer, View, WindowDoc } from "../../engine/content/types";
import { EditOps } from "../ops/EditOps";
import { partSelection } from "../store/Selection";
import { renameWith } from "./renameParts";
import type { RowContext } from "./RowContext";
import type { AddButton, BoxRef, DropSpot, TreeRow, TreeSpot } from "./TreeRow";

type Box = WindowDoc | View;

const DIRECTION_WORDS = { row: "横並び", column: "縦並び", none: "まとめ" } as const;

function boxKey(box: BoxRef): string {
  return box.viewIndex === undefined ? box.windowId : `${box.windowId}:v${box.viewIndex}`;
}

function spotRow(spot: TreeSpot): Pick<TreeRow, "drag" | "drops"> {
  return { drag: spot, drops: [{ at: "row", spot }] };
}

function layerRow(context: RowContext, ref: BoxRef, layer: Layer, index: number, depth: number): TreeRow {
  const { store, facts } = context;
  const { windowId, viewIndex } = ref;
  const variants = layer.variants ?? [];
  const shown = variants[facts.variantShown(layer)] ?? variants[0];
  const assetId = typeof shown === "string" ? shown : shown?.id;
  return {
    key: `lyr:${boxKey(ref)}:${index}`,
    tag: "lyr",
    name: layer.name,
    thumb: assetId ? facts.pictureUrl(assetId) : undefined,
    tail: variants.length > 1 ? `${variants.length}段` : undefined,
    depth,
    selection: partSelection("layer", windowId, index, viewIndex),
    moveUp: () => EditOps.moveLayer(store, windowId, index, -1, viewIndex),
    moveDown: () => EditOps.moveLayer(store, windowId, index, 1, viewIndex),
    duplicate: () => EditOps.duplicateLayer(store, windowId, index, viewIndex),
    remove: () => context.confirmRemove(layer.name, () => EditOps.removeLayer(store, windowId, index, viewIndex)),
    rename: (text) => renameWith(store, text, (name) => (layer.name = name)),
    ...spotRow({ kind: "layer", windowId, viewIndex, index, group: layer.group }),
  };
}

/** A button's or slider's row name: its own name, else its label, else its id. */
function partName(part: { id: string; label?: string }): string {
  const named = (part as { name?: unknown }).name;
  return (typeof named === "string" && named !== "" ? named : part.label) || part.id;
}

function buttonRow(context: RowContext, ref: BoxRef, button: Button, index: number, depth: number): TreeRow {
  const { store } = context;
  const { windowId, viewIndex } = ref;
  const name = partName(button);
  return {
    key: `btn:${boxKey(ref)}:${index}`,
    tag: "btn",
    name,
    tail: button.action?.type,
    depth,
    selection: partSelection("button", windowId, index, viewIndex),
    duplicate: () => EditOps.duplicatePart(store, "button", windowId, index, viewIndex),
    remove: () => context.confirmRemove(name, () => EditOps.removeButton(store, windowId, index, viewIndex)),
    rename: (text) => renameWith(store, text, (value) => ((button as { name?: string }).name = value)),
    ...spotRow({ kind: "button", windowId, viewIndex, index, group: button.group }),
  };
}

function groupRow(context: RowContext, ref: BoxRef, group: Group, index: number, members: number, depth: number): TreeRow {
  const { store } = context;
  const { windowId, viewIndex } = ref;
  const fold = `grp:${boxKey(ref)}:${index}`;
  return {
    key: fold,
    tag: "grp",
    name: group.name,
    tail: `${DIRECTION_WORDS[group.direction ?? "column"]} ${members}`,
    depth,
    selection: partSelection("group", windowId, index, viewIndex),
    fold,
    folded: context.isFolded(fold),
    duplicate: () => EditOps.duplicateGroup(store, windowId, index, viewIndex),
    remove: () => context.confirmRemove(group.name, () => EditOps.removeGroup(store, windowId, index, viewIndex)),
    rename: (text) => renameWith(store, text, (name) => (group.name = name)),
    drag: { kind: "group", windowId, viewIndex, index, id: group.id },
    drops: [{ at: "into", windowId, viewIndex, groupId: group.id }],
  };
}

/** The parts of a window or view: layers (groups in place of their first member), hotspots, buttons, unplaced groups, the add row. */
export function boxRows(context: RowContext, ref: BoxRef, box: Box, depth: number, withHotspots: boolean): TreeRow[] {
  const { store } = context;
  const { windowId, viewIndex } = ref;
  const groups = box.groups ?? [];
  const buttons = box.buttons ?? [];
  const hotspots = box.hotspots ?? [];
  const placed = new Set<string>();
  const rows: TreeRow[] = [];
  const memberCount = (id: string) => box.layers.filter((layer) => layer.group === id).length + buttons.filter((button) => button.group === id).length;
  const placeGroup = (id: string) => {
    const index = groups.findIndex((group) => group.id === id);
    if (index < 0 || placed.has(id)) return index >= 0;
    placed.add(id);
    const row = groupRow(context, ref, groups[index]!, index, memberCount(id), depth);
    rows.push(row);
    if (!row.folded) {
      box.layers.forEach((layer, at) => layer.group === id && rows.push(layerRow(context, ref, layer, at, depth + 1)));
      buttons.forEach((button, at) => button.group === id && rows.push(buttonRow(context, ref, button, at, depth + 1)));
    }
    return true;
  };
  box.layers.forEach((layer, index) => {
    if (layer.group !== undefined && placeGroup(layer.group)) return;
    rows.push(layerRow(context, ref, layer, index, depth));
  });
  hotspots.forEach((hotspot, index) => {
    rows.push({
      key: `hit:${boxKey(ref)}:${index}`,
      tag: "hit",
      name: hotspot.label || hotspot.id,
      tail: String(hotspot.bindings?.length ?? 0),
      depth,
      selection: partSelection("hotspot", windowId, index, viewIndex),
      duplicate: () => EditOps.duplicatePart(store, "hotspot", windowId, index, viewIndex),
      remove: () => context.confirmRemove(hotspot.label || hotspot.id, () => EditOps.removeHotspot(store, windowId, index, viewIndex)),
      rename: (text) => renameWith(store, text, (label) => (hotspot.label = label)),
      ...spotRow({ kind: "hotspot", windowId, viewIndex, index }),
    });
  });
  buttons.forEach((button, index) => {
    if (button.group !== undefined && placeGroup(button.group)) return;
    rows.push(buttonRow(context, ref, button, index, depth));
  });
  groups.forEach((group) => placeGroup(group.id));
  const adds: AddButton[] = [
    { label: "レイヤー", run: () => EditOps.addLayer(store, windowId, viewIndex) },
    { label: "文字", title: "文字を出すレイヤー", run: () => EditOps.addTextLayer(store, windowId, viewIndex) },
    ...(withHotspots ? [{ label: "判定", run: () => EditOps.addHotspot(store, windowId, viewIndex) }] : []),
    { label: "ボタン", run: () => EditOps.addButton(store, windowId, viewIndex) },
    { label: "グループ", title: "レイヤーやボタンをまとめて並べる入れ物。ここへ落とすと入ります", run: () => EditOps.addGroup(store, windowId, viewIndex) },
  ];
  const drops: DropSpot[] = [
    { at: "end", spot: { kind: "layer", windowId, viewIndex, index: box.layers.length } },
    { at: "end", spot: { kind: "button", windowId, viewIndex, index: buttons.length } },
    { at: "end", spot: { kind: "hotspot", windowId, viewIndex, index: hotspots.length } },
  ];
  rows.push({ key: `add:${boxKey(ref)}`, tag: "", name: "", depth, selection: null, adds, drops });
  return rows;
}

function contentCount(box: Box): number {
  return box.layers.length + (box.hotspots?.length ?? 0) + (box.buttons?.length ?? 0);
}

/** A window's row and, while it is open, its parts, its views and its sliders. */
export function windowRows(context: RowContext, window: WindowDoc, index: number, count: number, common: boolean): TreeRow[] {
  const { store, facts } = context;
  const windowId = window.id;
  const fold = `${common ? "cwin" : "win"}:${windowId}`;
  const folded = context.isFolded(fold);
  const views = window.views ?? [];
  const move = common ? EditOps.moveCommonWindowTo : EditOps.moveWindowTo;
  const closedTail = common ? (window.popup ? "ポップアップ" : "共通") : `中身 ${views.length > 0 ? `画角${views.length}` : contentCount(window)}`;
  const head: TreeRow = {
    key: fold,
    tag: "win",
    name: window.title || windowId,
    tail: folded ? closedTail : `${window.canvas.w}×${window.canvas.h}`,
    hidden: !facts.windowShown(window),
    depth: 1,
    selection: { kind: "window", windowId },
    fold,
    folded,
    moveUp: index > 0 ? () => move(store, index, index - 1) : undefined,
    moveDown: index < count - 1 ? () => move(store, index, index + 2) : undefined,
    duplicate: () => EditOps.duplicateWindow(store, windowId),
    remove: () => context.confirmRemove(window.title || windowId, () => EditOps.removeWindow(store, windowId)),
    rename: (text) => renameWith(store, text, (title) => (window.title = title)),
    ...spotRow(common ? { kind: "commonWindow", index } : { kind: "window", index }),
  };
  if (folded) return [head];
  const rows = [head, ...boxRows(context, { windowId }, window, 2, !common)];
  views.forEach((view, viewIndex) => {
    const viewFold = `${common ? "cview" : "view"}:${windowId}:${viewIndex}`;
    const viewFolded = context.isFolded(viewFold);
    rows.push({
      key: viewFold,
      tag: "viw",
      name: view.title || view.id,
      tail: viewFolded ? `中身 ${contentCount(view)}` : `${view.layers.length}層`,
      depth: 2,
      selection: { kind: "view", windowId, index: viewIndex },
      fold: viewFold,
      folded: viewFolded,
      duplicate: () => EditOps.duplicateView(store, windowId, viewIndex),
      remove: () => context.confirmRemove(view.title || view.id, () => EditOps.removeView(store, windowId, viewIndex)),
      rename: (text) => renameWith(store, text, (title) => (view.title = title)),
      ...spotRow({ kind: "view", windowId, index: viewIndex }),
    });
    if (!viewFolded) rows.push(...boxRows(context, { windowId, viewIndex }, view, 3, !common));
  });
  const sliders = window.sliders ?? [];
  sliders.forEach((slider, sliderIndex) => {
    const name = partName(slider);
    rows.push({
      key: `sld:${windowId}:${sliderIndex}`,
      tag: "sld",
      name,
      tail: slider.volume ? "音量" : slider.param,
      depth: 2,
      selection: { kind: "slider", windowId, index: sliderIndex },
      duplicate: () => EditOps.duplicatePart(store, "slider", windowId, sliderIndex),
      remove: () => context.confirmRemove(name, () => EditOps.removeSlider(store, windowId, sliderIndex)),
      rename: (text) => renameWith(store, text, (value) => ((slider as { name?: string }).name = value)),
      ...spotRow({ kind: "slider", windowId, index: sliderIndex }),
    });
  });
  rows.push({
    key: `add:${windowId}:extras`,
    tag: "",
    name: "",
    depth: 2,
    selection: null,
    adds: [
      { label: "スライダー", run: () => EditOps.addSlider(store, windowId) },
      { label: "画角", title: "同じ枠に別の見え方を足す", run: () => EditOps.addView(store, windowId) },
    ],
    drops: [
      { at: "end", spot: { kind: "slider", windowId, index: sliders.length } },
      { at: "end", spot: { kind: "view", windowId, index: views.length } },
    ],
  });
  return rows;
}
