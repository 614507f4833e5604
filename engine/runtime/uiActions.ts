import type { UiAction } from "../content/types";
import { isRecord } from "../sim/jsonValues";
import type { EngineState } from "./EngineState";
import { trackFraction } from "./trackFraction";
import { pushOverlay, type PanelState } from "./uiPanels";
import type { Slot } from "./uiLayout";

/** What UI actions (common buttons, dialog buttons, popups) read and change of the engine. */
export type UiActionState = Pick<
  EngineState,
  "applyMuteSettings" | "audio" | "closeAllOverlays" | "closeAllPopups" | "closeOverlay" | "closePopup"
  | "fadeOutMs" | "fadePhase" | "lastOutcome" | "openDialog" | "openPopup" | "overlays" | "pendingConfirm"
  | "pendingConfirmMessage" | "pendingFullscreen" | "pendingOpenUrl" | "pendingSceneGrant" | "pendingSceneId"
  | "pendingSceneSet" | "pendingSkipOnEnter" | "popupDefById" | "project" | "quitDelayMs" | "reset" | "scene"
  | "sceneTitles" | "tint" | "tintEnabled" | "tintHue" | "uiSceneRequest" | "world"
> & PanelState;

const QUIT_FADE_MS = 700;
const QUIT_MIN_WAIT_MS = 700;
const QUIT_MAX_WAIT_MS = 3000;
const TINT_SATURATION = 0.45;
const NAME_PLACEHOLDER = "{name}";

/** The project's click sound, in the channel that scene changes leave playing. */
export function playClick(engine: Pick<EngineState, "project" | "audio">): void {
  const se = engine.project.uiClickSe;
  if (typeof se === "string" && se !== "") engine.audio.play(se, 1, "ui");
}

/** A press on a dialog slot at virtual x `vx`; tracks are also applied on every move of a drag. */
export function applyUIHit(engine: UiActionState, slot: Slot, vx: number): void {
  const { hit } = slot;
  if (hit.do !== "volume" && hit.do !== "tint" && hit.do !== "backdrop") playClick(engine);
  switch (hit.do) {
    case "close":
    case "backdrop":
      engine.closeOverlay();
      return;
    case "volume":
      engine.audio.setVolume(hit.category, trackFraction(hit.track, vx));
      return;
    case "tint":
      engine.tintHue = trackFraction(hit.track, vx);
      applyTint(engine);
      return;
    case "toggleSetting":
      toggleSetting(engine, hit.id);
      return;
    case "setDifficulty":
      setDifficulty(engine, hit.id);
      return;
    case "confirmYes": {
      const closed = engine.overlays.pop();
      if (closed?.kind === "confirm" && closed.onYes) runUIAction(engine, closed.onYes, true);
      return;
    }
    case "uiAction":
      runUIAction(engine, hit.action, false);
      return;
  }
}

function toggleSetting(engine: UiActionState, id: string): void {
  engine.world.toggleSetting(id);
  engine.applyMuteSettings();
  engine.lastOutcome = `${engine.world.settingLabel(id)}: ${engine.world.setting(id) !== 0 ? "ON" : "OFF"}`;
}

/** An unknown id changes nothing, and the status still names the difficulty in force. */
function setDifficulty(engine: UiActionState, id: string): void {
  engine.world.setDifficulty(id);
  engine.lastOutcome = `難易度: ${engine.world.difficultyLabel(engine.world.difficultyId)}`;
}

/** Carries out a UI action; scene changes, quitting and web pages ask first when they have a `confirm` text. */
export function runUIAction(engine: UiActionState, action: UiAction, confirmed = false): void {
  // Documents may hold anything where an action belongs; a button without a usable one does nothing.
  if (!isRecord(action)) return;
  switch (action.type) {
    case "openDialog":
      engine.openDialog(action.id);
      return;
    case "closeDialog":
      engine.closeOverlay();
      return;
    case "openPopup":
      engine.openPopup(action.id, action.view);
      return;
    case "closePopup":
      engine.closePopup();
      return;
    case "setFullscreen":
      engine.pendingFullscreen = action.on === true;
      engine.lastOutcome = action.on === true ? "全画面" : "ウィンドウ";
      return;
    case "toggleSetting":
      toggleSetting(engine, action.id);
      return;
    case "setDifficulty":
      setDifficulty(engine, action.id);
      return;
    case "confirmYes": {
      const pending = engine.pendingConfirm;
      engine.pendingConfirm = null;
      engine.pendingConfirmMessage = null;
      engine.closePopup();
      if (pending) runUIAction(engine, pending, true);
      return;
    }
    case "confirmNo":
      engine.pendingConfirm = null;
      engine.pendingConfirmMessage = null;
      engine.closePopup();
      return;
    case "gotoScene":
      if (typeof action.id !== "string" || asksFirst(engine, action, confirmed)) return;
      closeEverything(engine);
      engine.uiSceneRequest = action.id;
      engine.audio.stopSe();
      engine.pendingSceneSet = Array.isArray(action.set) ? action.set : [];
      engine.pendingSceneGrant = Array.isArray(action.grant) ? action.grant : [];
      engine.pendingSkipOnEnter = action.skipOnEnter === true;
      return;
    case "gotoTitle": {
      if (asksFirst(engine, action, confirmed)) return;
      closeEverything(engine);
      engine.audio.stopSe();
      const start = engine.project.startScene;
      if (typeof start === "string" && start !== "" && start !== engine.scene.id) engine.uiSceneRequest = start;
      else engine.reset();
      return;
    }
    case "quitApp":
      if (asksFirst(engine, action, confirmed)) return;
      closeEverything(engine);
      engine.audio.stopSe();
      engine.pendingSceneId = null;
      engine.fadeOutMs = QUIT_FADE_MS;
      engine.fadePhase = "out";
      // The last click is heard out before the window closes.
      engine.quitDelayMs = Math.min(QUIT_MAX_WAIT_MS, Math.max(QUIT_MIN_WAIT_MS, engine.audio.tailMs("ui")));
      engine.lastOutcome = "アプリ終了";
      return;
    case "openUrl":
      if (asksFirst(engine, action, confirmed)) return;
      closeEverything(engine);
      engine.pendingOpenUrl = action.url;
      return;
  }
}

/** With a `confirm` text and not yet confirmed, the question is raised instead. */
function asksFirst(engine: UiActionState, action: UiAction & { confirm?: string }, confirmed: boolean): boolean {
  if (confirmed || typeof action.confirm !== "string" || action.confirm === "") return false;
  raiseConfirm(engine, action);
  return true;
}

function closeEverything(engine: UiActionState): void {
  engine.closeAllOverlays();
  engine.closeAllPopups();
}

/** Asks in the project's confirmation popup when it has one, else in the engine's own panel. */
export function raiseConfirm(engine: UiActionState, action: UiAction): void {
  const message = "confirm" in action && typeof action.confirm === "string" ? action.confirm : "";
  const popupId = engine.project.ui?.confirmPopup;
  if (typeof popupId === "string" && engine.popupDefById(popupId)) {
    engine.pendingConfirm = action;
    engine.pendingConfirmMessage = message;
    engine.openPopup(popupId);
    return;
  }
  pushOverlay(engine, { kind: "confirm", message, onYes: action });
}

/** Fills "{name}" of a scene change's question with the target scene's title, else with `fallbackName`. */
export function resolveConfirm(engine: UiActionState, action: UiAction, fallbackName: string): UiAction {
  if (!isRecord(action)) return action;
  if (action.type !== "gotoScene" && action.type !== "gotoTitle") return action;
  if (typeof action.confirm !== "string" || !action.confirm.includes(NAME_PLACEHOLDER)) return action;
  const title = action.type === "gotoScene" ? engine.sceneTitles.get(action.id) : undefined;
  return { ...action, confirm: action.confirm.replaceAll(NAME_PLACEHOLDER, title ?? fallbackName) };
}

/** Tintable layers take the colour of the tint control's hue from now on. */
export function applyTint(engine: UiActionState): void {
  engine.tint = hsvToRgb(engine.tintHue, TINT_SATURATION, 1);
  engine.tintEnabled = true;
}

export function hsvToRgb(h: number, s: number, v: number): [number, number, number] {
  const i = Math.floor(6 * h);
  const f = 6 * h - i;
  const p = v * (1 - s);
  const q = v * (1 - f * s);
  const t = v * (1 - (1 - f) * s);
  switch (((i % 6) + 6) % 6) {
    case 0:
      return [v, t, p];
    case 1:
      return [q, v, p];
    case 2:
      return [p, v, t];
    case 3:
      return [p, q, v];
    case 4:
      return [t, p, v];
    default:
      return [v, p, q];
  }
}
