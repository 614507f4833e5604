import type { EditSelection, Engine } from "../../engine/runtime/Engine";
import type { Selection } from "../store/Selection";
import type { StudioStore } from "../store/StudioStore";

/** The studio's selection as the engine marks it; selections that are not drawn give none. */
export function toEditSelection(selection: Selection | null): EditSelection | null {
  if (!selection) return null;
  switch (selection.kind) {
    case "window":
      return { kind: "window", windowId: selection.windowId };
    case "view":
    case "slider":
      return { kind: selection.kind, windowId: selection.windowId, index: selection.index };
    case "layer":
    case "group":
    case "hotspot":
    case "button":
      return selection.viewIndex === undefined
        ? { kind: selection.kind, windowId: selection.windowId, index: selection.index }
        : { kind: selection.kind, windowId: selection.windowId, index: selection.index, viewIndex: selection.viewIndex };
    case "gauge":
      return { kind: "gauge", id: selection.id };
    default:
      return null;
  }
}

/** The view of its window that a selection is in: the view itself, a part's view, a slider's bound view. */
export function viewToShow(store: StudioStore, selection: Selection | null): { windowId: string; index: number } | null {
  if (!selection) return null;
  switch (selection.kind) {
    case "view":
      return { windowId: selection.windowId, index: selection.index };
    case "layer":
    case "group":
    case "hotspot":
    case "button":
      return selection.viewIndex === undefined ? null : { windowId: selection.windowId, index: selection.viewIndex };
    case "slider": {
      const window = store.windowById(selection.windowId);
      const viewId = window?.sliders?.[selection.index]?.view;
      const index = viewId === undefined ? -1 : (window?.views ?? []).findIndex((view) => view.id === viewId);
      return index >= 0 ? { windowId: selection.windowId, index } : null;
    }
    default:
      return null;
  }
}

/** The panels that a selection opens in the preview: a dialog, the confirmation, a popup window. */
interface EditorPanels {
  overlay: { kind: "dialog"; id: string } | { kind: "confirm" } | null;
  popup: string | null;
}

function panelsFor(store: StudioStore, selection: Selection | null): EditorPanels {
  const overlay = selection?.kind === "dialog" ? { kind: "dialog" as const, id: selection.id } : selection?.kind === "confirm" ? { kind: "confirm" as const } : null;
  // The popup a selection lies in (the window itself, a view or any part of it) stays open to be seen and edited.
  const windowId = selection !== null && "windowId" in selection ? selection.windowId : null;
  const popupId = windowId !== null && store.isCommonWindow(windowId) && store.windowById(windowId)?.popup === true ? windowId : null;
  return { overlay, popup: popupId };
}

/**
 * Keeps the preview's dialogs and popups in step with the selection while editing, opening and closing
 * them only when what the selection asks for changes, and closing what it opened when editing stops.
 */
export class EditorPanelSync {
  private shown = "";
  private opened = false;

  sync(engine: Engine, store: StudioStore, editing: boolean): void {
    const panels = editing ? panelsFor(store, store.selection) : null;
    const key = panels ? JSON.stringify(panels) : "";
    // Entering a scene or a reset closes every panel; what the selection asks for opens again then.
    const lost = panels !== null && ((panels.popup !== null && !engine.openPopups.includes(panels.popup)) || (panels.overlay !== null && engine.overlays.length === 0));
    if (key === this.shown && !lost) return;
    this.shown = key;
    const opened = this.opened;
    this.opened = panels !== null && (panels.overlay !== null || panels.popup !== null);
    if (!panels) {
      if (opened) {
        engine.closeAllOverlays();
        engine.closeAllPopups();
      }
      return;
    }
    engine.closeAllOverlays();
    if (panels.overlay?.kind === "dialog") engine.openDialog(panels.overlay.id);
    else if (panels.overlay?.kind === "confirm") engine.openConfirmPreview();
    engine.closeAllPopups();
    if (panels.popup !== null) engine.openPopup(panels.popup);
  }
}
