import type { View, WindowDoc } from "../../engine/content/types";
import type { StudioStore } from "../store/StudioStore";

/** Where parts live: the window itself or one of its views. */
export type Box = WindowDoc | View;

export interface BoxPlace {
  window: WindowDoc;
  box: Box;
  /** The window is one of the project's common windows, not one of the active scene's. */
  common: boolean;
}

/** A part's place: its window, the view it lives in (absent for the window's own parts) and its index. */
export interface PartPlace {
  windowId: string;
  viewIndex?: number;
  index: number;
}

export function findBox(store: StudioStore, windowId: string, viewIndex?: number): BoxPlace | undefined {
  const window = store.windowById(windowId);
  if (!window) return undefined;
  const common = !(store.scene?.windows.includes(window) ?? false);
  if (viewIndex === undefined) return { window, box: window, common };
  const view = window.views?.[viewIndex];
  return view ? { window, box: view, common } : undefined;
}

/** The same box: the same window and the same view (or both the window itself). */
export function sameBox(a: PartPlace, b: PartPlace): boolean {
  return a.windowId === b.windowId && a.viewIndex === b.viewIndex;
}

/** Factors that carry canvas positions from one window's canvas to another's; nothing when they match. */
export function canvasRatio(from: WindowDoc, to: WindowDoc): { x: number; y: number } | undefined {
  if (from.canvas.w === to.canvas.w && from.canvas.h === to.canvas.h) return undefined;
  return { x: to.canvas.w / from.canvas.w, y: to.canvas.h / from.canvas.h };
}
