import type { ProjectDoc, SceneDoc, WindowDoc } from "../../content/types";
import type { ConditionSubject } from "../../sim/condition";
import { evaluate } from "../../sim/evaluate";
import { listOf } from "./documentValues";

/** What window visibility reads from the world. */
export interface WindowSubject extends ConditionSubject {
  /** Windows shown by a threshold effect whatever their condition. */
  readonly unlockedWindows: ReadonlySet<string>;
}

/** The project's common windows that are not popups. */
export function commonWindows(project: ProjectDoc): WindowDoc[] {
  return listOf(project.ui?.windows).filter((window) => !window.popup);
}

/**
 * Every window in drawing and hit order, later on top: the scene's, the common ones (unless the scene
 * hides them), then the open popups in the order they were opened.
 */
export function allWindows(scene: SceneDoc, project: ProjectDoc, openPopups: readonly WindowDoc[]): WindowDoc[] {
  return [...listOf(scene.windows), ...(scene.hideCommonUi ? [] : commonWindows(project)), ...openPopups];
}

export function isCommonWindow(project: ProjectDoc, window: WindowDoc): boolean {
  return listOf(project.ui?.windows).some((common) => common.id === window.id);
}

export function isWindowVisible(window: WindowDoc, world: WindowSubject): boolean {
  return world.unlockedWindows.has(window.id) || evaluate(window.visibleWhen, world);
}

export function visibleWindows(windows: readonly WindowDoc[], world: WindowSubject): WindowDoc[] {
  return windows.filter((window) => isWindowVisible(window, world));
}

/** The windows drawn: all of them while the studio shows hidden windows, else the visible ones. */
export function shownWindows(windows: readonly WindowDoc[], world: WindowSubject, showHidden: boolean): WindowDoc[] {
  return showHidden ? [...windows] : visibleWindows(windows, world);
}

export function windowById(windows: readonly WindowDoc[], id: string): WindowDoc | undefined {
  return windows.find((window) => window.id === id);
}
