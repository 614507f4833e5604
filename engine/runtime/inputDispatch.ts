import type { Button, Size, WindowDoc } from "../content/types";
import type { EngineState } from "./EngineState";
import type { GestureEvent } from "./GestureTracker";
import { rectContains, sliderValueAt, type SliderRef } from "./hitTest";
import { surfaceToCanvas } from "./layout/windowFit";
import { playClick } from "./uiActions";
import { slotAt } from "./uiLayout";

/** The engine state that pointer input reads and changes. */
export type InputState = Pick<
  EngineState,
  "actions" | "activePopup" | "applyUIHit" | "audio" | "autoSpeedStep" | "availableCommands" | "buttonLabel"
  | "cancelGesture" | "captureButtonFreeze" | "clock" | "closePopup" | "commandsOpen" | "cycleView" | "dialogueActive"
  | "draggingSlider" | "draggingUi" | "findButtonIn" | "findCommandAt" | "findSliderIn" | "fire"
  | "fireGesture" | "frozenButtons" | "gestureWin" | "gestures" | "handReset" | "hitAt" | "hoverButton"
  | "hoverButtonCommon" | "hoverButtonLockSafe" | "hoverButtonType" | "hoverCommand" | "hoverHotspot"
  | "hoverUi" | "inputBlocked" | "isButtonEnabled" | "isCommonWindow" | "lastOutcome" | "overlay"
  | "overlayLayout" | "pressButton" | "pressedButton" | "project" | "resolveConfirm" | "runCommand"
  | "runUIAction" | "sceneChangeUnderWay" | "setAuto" | "setSliderValue" | "sliderAtScreen" | "toVirtual" | "toggleAuto"
  | "toggleSpeed" | "trialEndCountdown" | "uiOpen" | "windowById" | "windowFit" | "world"
>;

// Who receives a press, in order: an open dialog, an open popup, the dialogue, a slider, the command
// list, then whatever window content lies under the pointer.

export function pointerDown(engine: InputState, x: number, y: number, viewport: Size): void {
  engine.audio.resume();
  // The old scene is fading away or about to: a press there would run its actions or open a dialog
  // that stays over the next scene.
  if (engine.trialEndCountdown !== null || engine.sceneChangeUnderWay) return;
  if (engine.overlay) {
    const layout = engine.overlayLayout();
    const v = engine.toVirtual(x, y, viewport);
    const slot = layout && slotAt(layout, v.x, v.y);
    if (!slot) return;
    engine.applyUIHit(slot, v.x);
    if (slot.hit.do === "volume" || slot.hit.do === "tint") engine.draggingUi = slot;
    return;
  }
  const popup = engine.activePopup;
  if (popup) {
    pressInPopup(engine, popup, x, y, viewport);
    return;
  }
  if (engine.dialogueActive && engine.world.dialogueLock) {
    pressDuringLockedDialogue(engine, x, y, viewport);
    return;
  }
  const slider = engine.sliderAtScreen(x, y, viewport);
  if (slider) {
    startSliderDrag(engine, slider, x, y, viewport);
    return;
  }
  const commandId = engine.findCommandAt(x, y);
  if (commandId !== null) {
    if (!engine.dialogueActive) engine.runCommand(commandId);
    return;
  }
  const hit = engine.hitAt(x, y, viewport);
  if (!hit) return;
  if (hit.slider) {
    startSliderDrag(engine, { window: hit.window, slider: hit.slider }, x, y, viewport);
  } else if (hit.button) {
    engine.pressButton(hit.window, hit.button);
  } else {
    const hotspot = hit.hotspot ?? null;
    engine.hoverHotspot = hotspot;
    engine.gestureWin = hit.window.id;
    engine.gestures.down({ windowId: hit.window.id, x: hit.point.x, y: hit.point.y }, hotspot, engine.clock());
    if (hotspot) engine.world.hand = "active";
  }
}

function pressInPopup(engine: InputState, popup: WindowDoc, x: number, y: number, viewport: Size): void {
  const fit = engine.windowFit(popup, viewport);
  if (!rectContains(fit.rect, x, y)) {
    if (popup.dismissable !== false) {
      playClick(engine);
      engine.closePopup();
    }
    return;
  }
  const point = surfaceToCanvas(fit, x, y);
  const slider = engine.findSliderIn(popup, point);
  if (slider) {
    startSliderDrag(engine, { window: popup, slider }, x, y, viewport);
    return;
  }
  const button = engine.findButtonIn(popup, point);
  if (button) engine.pressButton(popup, button);
}

/** Only buttons that work through the lock answer; any other press may move the dialogue on. */
function pressDuringLockedDialogue(engine: InputState, x: number, y: number, viewport: Size): void {
  const hit = engine.hitAt(x, y, viewport);
  if (hit?.button && reactsDuringLock(engine, hit.window, hit.button)) {
    engine.pressButton(hit.window, hit.button);
  } else if (engine.actions.dialogueClickAdvance) {
    engine.actions.advanceDialogue();
  }
}

/** Lock-safe buttons, and the common windows' buttons that do not run a game action. */
function reactsDuringLock(engine: InputState, window: WindowDoc, button: Button): boolean {
  return button.lockSafe === true || (engine.isCommonWindow(window) && button.action?.type !== "action");
}

function startSliderDrag(engine: InputState, ref: SliderRef, x: number, y: number, viewport: Size): void {
  engine.draggingSlider = ref;
  dragSlider(engine, ref, x, y, viewport);
}

function dragSlider(engine: InputState, ref: SliderRef, x: number, y: number, viewport: Size): void {
  const point = surfaceToCanvas(engine.windowFit(ref.window, viewport), x, y);
  engine.setSliderValue(ref.slider, sliderValueAt(ref.slider, point.x), ref.window);
}

export function pointerMove(engine: InputState, x: number, y: number, viewport: Size): void {
  if (engine.draggingUi) {
    engine.applyUIHit(engine.draggingUi, engine.toVirtual(x, y, viewport).x);
    return;
  }
  if (engine.overlay) {
    const layout = engine.overlayLayout();
    const v = engine.toVirtual(x, y, viewport);
    engine.hoverUi = (layout && slotAt(layout, v.x, v.y)?.key) ?? null;
    return;
  }
  engine.hoverUi = null;
  const popup = engine.activePopup;
  if (popup) {
    if (engine.draggingSlider) {
      dragSlider(engine, engine.draggingSlider, x, y, viewport);
      return;
    }
    const button = engine.findButtonIn(popup, surfaceToCanvas(engine.windowFit(popup, viewport), x, y));
    setHoverButton(engine, button, true);
    return;
  }
  if (engine.draggingSlider) {
    dragSlider(engine, engine.draggingSlider, x, y, viewport);
    return;
  }
  engine.hoverCommand = engine.findCommandAt(x, y);
  const gestureWindow = engine.gestureWin === null ? undefined : engine.windowById(engine.gestureWin);
  if (engine.gestures.isDown && gestureWindow) {
    // Outside its rectangle the press still belongs to the window where it began.
    const point = surfaceToCanvas(engine.windowFit(gestureWindow, viewport), x, y);
    const events = engine.gestures.move({ windowId: gestureWindow.id, x: point.x, y: point.y }, engine.clock());
    fireAll(engine, events, gestureWindow.id);
    return;
  }
  const hit = engine.hitAt(x, y, viewport);
  setHoverButton(engine, hit?.button ?? null, hit !== null && engine.isCommonWindow(hit.window));
  engine.hoverHotspot = hit?.hotspot ?? null;
}

export function pointerMoveHover(engine: InputState, x: number, y: number, viewport: Size): void {
  engine.hoverHotspot = engine.hitAt(x, y, viewport)?.hotspot ?? null;
}

function setHoverButton(engine: InputState, button: Button | null, common: boolean): void {
  engine.hoverButton = button?.id ?? null;
  engine.hoverButtonType = button?.action?.type ?? null;
  engine.hoverButtonCommon = button !== null && common;
  engine.hoverButtonLockSafe = button?.lockSafe === true;
}

export function pointerUp(engine: InputState): void {
  engine.pressedButton = null;
  if (engine.draggingUi || engine.draggingSlider) {
    engine.draggingUi = null;
    engine.draggingSlider = null;
    return;
  }
  if (engine.uiOpen) return;
  if (engine.sceneChangeUnderWay) {
    engine.cancelGesture();
    return;
  }
  const origin = engine.gestureWin ?? "";
  const events = engine.gestures.up(engine.clock());
  fireAll(engine, events, origin);
  engine.gestureWin = null;
  if (engine.world.hand === "active") engine.world.hand = "resting";
}

function fireAll(engine: InputState, events: readonly GestureEvent[], origin: string): void {
  for (const event of events) engine.fireGesture(event, origin);
}

export function pressButton(engine: InputState, window: WindowDoc, button: Button): void {
  const action = button.action;
  const lockSafe = button.lockSafe === true;
  if (action?.type === "action" && engine.inputBlocked && !lockSafe) return;
  if (!engine.isButtonEnabled(button)) {
    engine.lastOutcome = `押せません: ${engine.buttonLabel(window, button)}`;
    return;
  }
  engine.pressedButton = button.id;
  const se = typeof button.se === "string" && button.se !== "" ? button.se : engine.project.uiClickSe;
  if (typeof se === "string" && se !== "") engine.audio.play(se, 1, "ui");
  switch (action?.type) {
    case "toggleAuto":
      engine.toggleAuto(window.id, action.track ?? button.id, action.action, action.flag);
      break;
    case "setAuto":
      engine.setAuto(window.id, action.on === true, action.track ?? button.id, action.action, action.flag);
      break;
    case "autoSpeedStep":
      engine.autoSpeedStep(window.id, action.delta ?? 0, action.cooldownMs ?? 0, action.factor, action.set, action.cooldownFlag);
      break;
    case "toggleSpeed":
      engine.toggleSpeed(window.id);
      break;
    case "handReset":
      engine.handReset();
      break;
    case "viewChange":
      engine.cycleView(action.window ?? window.id);
      break;
    case "toggleCommands":
      engine.commandsOpen = !engine.commandsOpen;
      break;
    case "action":
      if (engine.fire(action.id, window.id, 0, 0, lockSafe, lockSafe) === "executed") {
        if (button.repeat === "consume") engine.world.consumed.add(button.id);
        if (button.dimOnUse === true) engine.world.used.add(button.id);
      }
      break;
    case "ui":
      engine.runUIAction(engine.resolveConfirm(action.action, engine.buttonLabel(window, button)));
      break;
    case undefined:
      break;
  }
  if (engine.frozenButtons) engine.captureButtonFreeze();
}

export function runCommand(engine: InputState, commandId: string): void {
  const entry = engine.availableCommands().find((candidate) => candidate.command.id === commandId);
  if (!entry) return;
  playClick(engine);
  const { command } = entry;
  const actionId = entry.alternative && typeof command.actionAlt === "string" ? command.actionAlt : command.action;
  if (engine.fire(actionId, "command") === "executed" && command.repeat === "consume") engine.world.consumed.add(command.id);
}
