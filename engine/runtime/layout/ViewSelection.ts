import type { Button, Group, Hotspot, Layer, Slider, View, WindowDoc } from "../../content/types";
import { listOf } from "./documentValues";

/** The lists a window shows: its active view's, or its own when it has no views. */
export interface ViewContent {
  layers: readonly Layer[];
  groups: readonly Group[];
  hotspots: readonly Hotspot[];
  buttons: readonly Button[];
}

function viewsOf(window: WindowDoc): readonly View[] {
  return listOf(window.views);
}

/** The lists of one view, or of the window itself. */
export function contentOf(source: View | WindowDoc): ViewContent {
  return {
    layers: listOf(source.layers),
    groups: listOf(source.groups),
    hotspots: listOf(source.hotspots),
    buttons: listOf(source.buttons),
  };
}

/** Which view each window shows, by window id; forgotten on scene entry and reset. */
export class ViewSelection {
  private readonly indexes = new Map<string, number>();

  viewIndex(window: WindowDoc): number {
    const count = viewsOf(window).length;
    if (count === 0) return 0;
    const remembered = this.indexes.get(window.id) ?? 0;
    return ((remembered % count) + count) % count;
  }

  /** The active view, or nothing for a window without views. */
  currentView(window: WindowDoc): View | undefined {
    return viewsOf(window)[this.viewIndex(window)];
  }

  activeViewId(window: WindowDoc): string | undefined {
    return this.currentView(window)?.id;
  }

  activeView(window: WindowDoc): ViewContent {
    return contentOf(this.currentView(window) ?? window);
  }

  /** Moves a window with two or more views to its next one and returns it; nothing for other windows. */
  cycleView(window: WindowDoc): View | undefined {
    if (viewsOf(window).length < 2) return undefined;
    this.indexes.set(window.id, this.viewIndex(window) + 1);
    return this.currentView(window);
  }

  /** Shows the view with this id (a popup opened on one); false when the window has none of that id. */
  selectView(window: WindowDoc, viewId: string): boolean {
    const index = viewsOf(window).findIndex((view) => view.id === viewId);
    if (index < 0) return false;
    this.indexes.set(window.id, index);
    return true;
  }

  showViewForEdit(window: WindowDoc, index: number): void {
    this.indexes.set(window.id, index);
  }

  clear(): void {
    this.indexes.clear();
  }

  /** Sliders belong to the window; one bound to a view is there only while that view is active. */
  presentSliders(window: WindowDoc): Slider[] {
    const active = this.activeViewId(window);
    return listOf(window.sliders).filter((slider) => slider.view === undefined || slider.view === active);
  }
}
