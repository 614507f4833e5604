import { walkReferences } from "../../engine/content/references/referenceWalk";
import type { ProjectDoc, SceneDoc, WindowDoc } from "../../engine/content/types";
import type { StudioStore } from "../store/StudioStore";
import { freshId, idsIn, insertCopyAfter } from "./freshId";
import { gapTarget, moveItem } from "./listMoves";
import { projectUi } from "./projectUi";
import { step } from "./step";

function commonWindowList(project: ProjectDoc): WindowDoc[] {
  return (projectUi(project).windows ??= []);
}

/** Window ids are kept apart across the common windows and every scene's windows. */
function allWindowIds(store: StudioStore): string[] {
  return [...idsIn(store.commonWindows), ...store.scenes.flatMap((scene) => idsIn(scene.windows))];
}

/** The list that holds the window: the active scene's, else the common windows. */
function listHolding(store: StudioStore, id: string): WindowDoc[] | undefined {
  const sceneWindows = store.scene?.windows;
  if (sceneWindows?.some((window) => window.id === id)) return sceneWindows;
  return store.commonWindows.some((window) => window.id === id) ? store.commonWindows : undefined;
}

export function addWindow(store: StudioStore): string | undefined {
  return step(store, "ウィンドウを追加", () => {
    const scene = store.scene;
    if (!scene) return undefined;
    return () => {
      // A scene window's id must not hide a common window of the same id.
      const id = freshId("win", [...idsIn(scene.windows), ...idsIn(store.commonWindows)]);
      scene.windows.push({
        id,
        title: "新しいウィンドウ",
        rect: { x: 0.35, y: 0.05, w: 0.3, h: 0.5 },
        canvas: { w: 650, h: 600 },
        layers: [],
        hotspots: [],
      });
      store.setSelection({ kind: "window", windowId: id });
      return id;
    };
  });
}

export function duplicateWindow(store: StudioStore, id: string): string | undefined {
  return step(store, "ウィンドウを複製", () => {
    const list = listHolding(store, id);
    const index = list?.findIndex((window) => window.id === id) ?? -1;
    if (!list || index < 0) return undefined;
    return () => {
      const copy = insertCopyAfter(list, index, allWindowIds(store));
      store.setSelection({ kind: "window", windowId: copy.id });
      return copy.id;
    };
  });
}

export function removeWindow(store: StudioStore, id: string): void {
  step(store, "ウィンドウを削除", () => {
    const list = listHolding(store, id);
    const index = list?.findIndex((window) => window.id === id) ?? -1;
    if (!list || index < 0) return undefined;
    return () => {
      list.splice(index, 1);
      store.setSelection(null);
    };
  });
}

function moveWindowIn(store: StudioStore, label: string, list: WindowDoc[] | undefined, from: number, to: number): void {
  step(store, label, () => {
    const target = gapTarget(list?.length ?? 0, from, to);
    if (!list || target === undefined) return undefined;
    return () => {
      moveItem(list, from, target);
      store.setSelection({ kind: "window", windowId: list[target].id });
    };
  });
}

export function moveWindowTo(store: StudioStore, from: number, to: number): void {
  if (store.loaded) moveWindowIn(store, "ウィンドウの並び替え", store.scene?.windows, from, to);
}

export function moveCommonWindowTo(store: StudioStore, from: number, to: number): void {
  if (store.loaded) moveWindowIn(store, "共通ウィンドウの並び替え", store.project.ui?.windows, from, to);
}

export function addCommonWindow(store: StudioStore): string | undefined {
  return step(store, "共通ウィンドウを追加", () => () => {
    const { project } = store;
    const id = freshId("common", allWindowIds(store));
    commonWindowList(project).push({
      id,
      title: "共通ウィンドウ",
      rect: { x: 0, y: 0, w: 1, h: 1 },
      canvas: { w: project.meta.virtualWidth, h: project.meta.virtualHeight },
      background: "none",
      layers: [],
      buttons: [],
    });
    store.setSelection({ kind: "window", windowId: id });
    return id;
  });
}

export function addPopup(store: StudioStore): string | undefined {
  return step(store, "ポップアップを追加", () => () => {
    const { project } = store;
    const { virtualWidth, virtualHeight } = project.meta;
    const id = freshId("popup", allWindowIds(store));
    const w = Math.round(virtualWidth * 0.5);
    const h = Math.round(virtualHeight * 0.5);
    commonWindowList(project).push({
      id,
      title: "新しいポップアップ",
      popup: true,
      rect: { x: 0.5, y: 0.5, w: w / virtualWidth, h: h / virtualHeight },
      anchor: "center",
      pivot: "center",
      canvas: { w, h },
      background: "#ffffff",
      layers: [],
      buttons: [
        {
          id: "close",
          label: "閉じる",
          rect: { x: Math.round(w / 2 - 90), y: h - 80, w: 180, h: 56 },
          action: { type: "ui", action: { type: "closePopup" } },
        },
      ],
    });
    store.setSelection({ kind: "window", windowId: id });
    return id;
  });
}

// A common window is laid over every scene, so what belongs to one scene comes off on the way: hotspots,
// and the buttons that run a scene action.
function dropSceneOnlyParts(window: WindowDoc): void {
  for (const box of [window, ...(window.views ?? [])]) {
    delete box.hotspots;
    if (box.buttons) box.buttons = box.buttons.filter((button) => button.action.type !== "action");
  }
}

/**
 * A common window is laid over every scene, so its id must be free in all of them. When another scene has
 * a window of the same id, the window gets a fresh id on the way, and the active scene's references follow.
 */
function giveCommonId(store: StudioStore, scene: SceneDoc, window: WindowDoc): void {
  const elsewhere = store.scenes.filter((other) => other !== scene).flatMap((other) => idsIn(other.windows));
  if (!elsewhere.includes(window.id)) return;
  const oldId = window.id;
  window.id = freshId(oldId, allWindowIds(store));
  walkReferences(store.project, [scene], (reference) => {
    if (reference.kind === "window" && reference.value === oldId && reference.site.sceneId !== undefined) reference.set(window.id);
  });
}

export function setWindowCommon(store: StudioStore, id: string, common: boolean): void {
  step(store, common ? "共通ウィンドウにする" : "このシーンだけにする", () => {
    const scene = store.scene;
    const from = common ? scene?.windows : store.project.ui?.windows;
    const index = from?.findIndex((window) => window.id === id) ?? -1;
    if (!scene || !from || index < 0) return undefined;
    return () => {
      const [window] = from.splice(index, 1);
      if (common) {
        dropSceneOnlyParts(window);
        giveCommonId(store, scene, window);
        commonWindowList(store.project).push(window);
      } else {
        scene.windows.push(window);
      }
      store.setSelection({ kind: "window", windowId: window.id });
    };
  });
}
