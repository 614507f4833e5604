import type { View, WindowDoc } from "../../engine/content/types";
import type { StudioStore } from "../store/StudioStore";
import { freshId, idsIn, insertCopyAfter } from "./freshId";
import { gapTarget, inRange, moveItem } from "./listMoves";
import { step } from "./step";

// Views take over a window's content. Groups travel with the layers and buttons they place, since a
// part's group is looked up in the part's own box.
type BoxContent = Pick<View, "layers" | "groups" | "hotspots" | "buttons">;

function takeContent(window: WindowDoc): BoxContent {
  const content: BoxContent = { layers: window.layers };
  if (window.groups) content.groups = window.groups;
  if (window.hotspots) content.hotspots = window.hotspots;
  if (window.buttons) content.buttons = window.buttons;
  window.layers = [];
  delete window.groups;
  delete window.hotspots;
  delete window.buttons;
  return content;
}

function giveContent(window: WindowDoc, view: View): void {
  window.layers = view.layers;
  if (view.groups) window.groups = view.groups;
  else delete window.groups;
  if (view.hotspots) window.hotspots = view.hotspots;
  else delete window.hotspots;
  if (view.buttons) window.buttons = view.buttons;
  else delete window.buttons;
}

export function addView(store: StudioStore, windowId: string): void {
  step(store, "画角を追加", () => {
    const window = store.windowById(windowId);
    if (!window) return undefined;
    return () => {
      const views = (window.views ??= []);
      if (views.length === 0) views.push({ id: "view1", title: "既定の画角", ...takeContent(window) });
      views.push({ id: freshId("view", idsIn(views)), title: "新しい画角", layers: [] });
      store.setSelection({ kind: "view", windowId, index: views.length - 1 });
    };
  });
}

/** With one view left, the window no longer switches: that view's content becomes the window's own again. */
export function removeView(store: StudioStore, windowId: string, index: number): void {
  step(store, "画角を削除", () => {
    const window = store.windowById(windowId);
    const views = window?.views;
    if (!window || !inRange(views, index)) return undefined;
    return () => {
      views.splice(index, 1);
      if (views.length === 1) giveContent(window, views[0]);
      if (views.length <= 1) delete window.views;
      store.setSelection({ kind: "window", windowId });
    };
  });
}

export function duplicateView(store: StudioStore, windowId: string, index: number): void {
  step(store, "画角を複製", () => {
    const views = store.windowById(windowId)?.views;
    if (!inRange(views, index)) return undefined;
    return () => {
      insertCopyAfter(views, index);
      store.setSelection({ kind: "view", windowId, index: index + 1 });
    };
  });
}

export function moveViewTo(store: StudioStore, windowId: string, from: number, to: number): void {
  step(store, "画角の並び替え", () => {
    const views = store.windowById(windowId)?.views;
    const target = gapTarget(views?.length ?? 0, from, to);
    if (!views || target === undefined) return undefined;
    return () => moveItem(views, from, target);
  });
}
