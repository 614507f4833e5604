import type { DialogDoc, ProjectDoc, WindowDoc } from "../content/types";
import { identified } from "../sim/definitions";
import { isFiniteNumber } from "../sim/jsonValues";
import { layoutConfirm } from "./confirmLayout";
import { gameDialogContext, layoutDialog, type DialogContext } from "./dialogLayout";
import type { EngineState } from "./EngineState";
import type { Overlay } from "./overlay";
import { rectContains } from "./hitTest";
import { listOf } from "./layout/documentValues";
import type { UILayout } from "./uiLayout";

export type { Overlay } from "./overlay";

/** What the dialog and popup panels read and change of the engine. */
export type PanelState = Pick<
  EngineState,
  "audio" | "cancelGesture" | "confirmDef" | "draggingUi" | "hoverUi" | "lastOutcome" | "openPopups"
  | "overlayFade" | "overlayLayout" | "overlays" | "pictureSize" | "popupFade" | "project" | "scene"
  | "tintHue" | "views" | "world"
>;

const PREVIEW_MESSAGE = "ここに移動しますか？";

/** A dialog of the common UI. */
export function dialogById(project: ProjectDoc, id: string): DialogDoc | undefined {
  return identified(project.ui?.dialogs).find((dialog) => dialog.id === id);
}

/** A common window marked as a popup. */
export function popupDefById(project: ProjectDoc, id: string): WindowDoc | undefined {
  return listOf(project.ui?.windows).find((window) => window.popup === true && window.id === id);
}

export function openDialog(engine: PanelState, id: string): void {
  if (!dialogById(engine.project, id)) {
    engine.lastOutcome = `ダイアログ "${id}" がありません`;
    return;
  }
  pushOverlay(engine, { kind: "dialog", id });
}

export function openConfirmPreview(engine: PanelState, message = PREVIEW_MESSAGE): void {
  pushOverlay(engine, { kind: "confirm", message, onYes: null });
}

export function pushOverlay(engine: PanelState, overlay: Overlay): void {
  if (engine.overlays.length === 0) engine.overlayFade = 0;
  engine.overlays.push(overlay);
  engine.cancelGesture();
}

export function closeOverlay(engine: PanelState): void {
  engine.overlays.pop();
}

export function closeAllOverlays(engine: PanelState): void {
  engine.overlays = [];
  engine.draggingUi = null;
  engine.hoverUi = null;
}

/** Opens a popup, or raises it when it is open already; a view id of the popup selects that view. */
export function openPopup(engine: PanelState, id: string, viewId?: string): void {
  const popup = popupDefById(engine.project, id);
  if (!popup) {
    engine.lastOutcome = `ポップアップ "${id}" がありません`;
    return;
  }
  if (engine.openPopups.length === 0) engine.popupFade = 0;
  if (viewId !== undefined) engine.views.selectView(popup, viewId);
  engine.openPopups = [...engine.openPopups.filter((open) => open !== id), id];
  engine.cancelGesture();
}

export function closePopup(engine: PanelState): void {
  engine.openPopups = engine.openPopups.slice(0, -1);
}

export function closeAllPopups(engine: PanelState): void {
  engine.openPopups = [];
}

/** Popups and dialog panels fade in over the project's `popupFadeMs`; this runs even while they pause the game. */
export function advancePanelFades(engine: PanelState, dtMs: number): void {
  const fadeMs = engine.project.popupFadeMs;
  const rise = (alpha: number) => (!isFiniteNumber(fadeMs) || fadeMs <= 0 ? 1 : Math.min(1, alpha + dtMs / fadeMs));
  engine.popupFade = engine.openPopups.length === 0 ? 0 : rise(engine.popupFade);
  engine.overlayFade = engine.overlays.length === 0 ? 0 : rise(engine.overlayFade);
}

/** What a dialog shows of the running game. */
export function dialogContextOf(engine: PanelState): DialogContext {
  return gameDialogContext(engine, { volume: (category) => engine.audio.volume(category), tint: () => engine.tintHue });
}

/** A panel in virtual pixels; nothing for a dialog the project does not have. */
export function layoutOf(engine: PanelState, entry: Overlay): UILayout | null {
  const { virtualWidth: vw, virtualHeight: vh } = engine.project.meta;
  switch (entry.kind) {
    case "dialog": {
      const dialog = dialogById(engine.project, entry.id);
      if (!dialog) return null;
      const frame = typeof dialog.frameImage === "string" ? engine.pictureSize(dialog.frameImage) : undefined;
      return layoutDialog(dialog, vw, vh, dialogContextOf(engine), frame?.w, frame?.h);
    }
    case "confirm": {
      const look = engine.confirmDef;
      const frameImage = look.frameImage ?? engine.project.confirmFrameImage;
      const frame = typeof frameImage === "string" ? engine.pictureSize(frameImage) : undefined;
      return layoutConfirm(entry.message, vw, vh, look, frame?.w, frame?.h);
    }
  }
}

/** Whether a virtual point lies on the top panel itself (not its backdrop). */
export function overlayPanelContains(engine: PanelState, vx: number, vy: number): boolean {
  const layout = engine.overlayLayout();
  const panel = layout?.pieces.find((piece) => piece.look === "panel");
  return panel !== undefined && rectContains(panel.rect, vx, vy);
}
