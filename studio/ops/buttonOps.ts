import type { Button, ButtonAction, ProjectDoc } from "../../engine/content/types";
import { partSelection } from "../store/Selection";
import type { StudioStore } from "../store/StudioStore";
import { addActionFor } from "./actionOps";
import { findBox, type PartPlace } from "./box";
import { freshId, idsIn } from "./freshId";
import { inRange } from "./listMoves";
import { moveAcross, type MoveRules, type PartTarget } from "./moveAcross";
import { step } from "./step";

// Common windows are laid over every scene and may not run a scene's actions; going to the title is the
// neutral action a button there gets instead.
const COMMON_WINDOW_ACTION: ButtonAction = { type: "ui", action: { type: "gotoTitle" } };
// A scene's button most often leads on to another scene; which one is the author's to choose, so the
// target starts empty (and validation names it) rather than taken from the first scene in the list.
const SCENE_WINDOW_ACTION: ButtonAction = { type: "ui", action: { type: "gotoScene", id: "" } };

export function addButton(store: StudioStore, windowId: string, viewIndex?: number): void {
  step(store, "ボタンを追加", () => {
    const place = findBox(store, windowId, viewIndex);
    if (!place) return undefined;
    return () => {
      const buttons = (place.box.buttons ??= []);
      const { w, h } = place.window.canvas;
      buttons.push({
        id: freshId("btn", idsIn(buttons)),
        label: "ボタン",
        rect: { x: 24, y: 24, w: Math.round(w * 0.22), h: Math.round(h * 0.06) },
        action: structuredClone(place.common ? COMMON_WINDOW_ACTION : SCENE_WINDOW_ACTION),
      });
      store.setSelection(partSelection("button", windowId, buttons.length - 1, viewIndex));
    };
  });
}

export function removeButton(store: StudioStore, windowId: string, index: number, viewIndex?: number): void {
  step(store, "ボタンを削除", () => {
    const buttons = findBox(store, windowId, viewIndex)?.box.buttons;
    if (!inRange(buttons, index)) return undefined;
    return () => {
      buttons.splice(index, 1);
      store.setSelection({ kind: "window", windowId });
    };
  });
}

const buttonMoves: MoveRules<Button> = {
  kind: "button",
  sameBoxLabel: "ボタンの並び替え",
  otherBoxLabel: "ボタンを別のウィンドウへ移す",
  list: (box) => box.buttons,
  createList: (box) => (box.buttons ??= []),
  group: {
    of: (button) => button.group,
    set: (button, group) => {
      if (group === undefined) delete button.group;
      else button.group = group;
    },
  },
  arrive: (button, ratio, target) => {
    if (ratio) {
      button.rect.x = Math.round(button.rect.x * ratio.x);
      button.rect.y = Math.round(button.rect.y * ratio.y);
    }
    if (target.common && button.action.type === "action") button.action = structuredClone(COMMON_WINDOW_ACTION);
  },
};

export function moveButtonAcross(store: StudioStore, from: PartPlace, to: PartTarget): void {
  moveAcross(store, buttonMoves, from, to);
}

/** The kind a button's action is shown as in its form: a scene move is a kind of its own there. */
export function buttonActionKind(action: ButtonAction): string {
  return action.type === "ui" && action.action.type === "gotoScene" ? "gotoScene" : action.type;
}

/** The defaults of each kind of button action; a kind that names something leaves it for the author to pick. */
function buttonActionFor(kind: string, project: ProjectDoc): ButtonAction {
  switch (kind) {
    case "gotoScene":
      return structuredClone(SCENE_WINDOW_ACTION);
    case "toggleAuto":
      return { type: "toggleAuto" };
    case "setAuto":
      return { type: "setAuto", on: true };
    case "autoSpeedStep":
      return { type: "autoSpeedStep", delta: -0.25 };
    case "toggleSpeed":
      return { type: "toggleSpeed" };
    case "handReset":
      return { type: "handReset" };
    case "ui": {
      const dialog = project.ui?.dialogs[0];
      return { type: "ui", action: dialog ? { type: "openDialog", id: dialog.id } : { type: "gotoTitle" } };
    }
    default:
      return { type: "action", id: "" };
  }
}

export function setButtonAction(store: StudioStore, windowId: string, index: number, kind: string, viewIndex?: number): void {
  step(store, "ボタンの動作を変更", () => {
    const buttons = findBox(store, windowId, viewIndex)?.box.buttons;
    if (!inRange(buttons, index)) return undefined;
    return () => {
      buttons[index].action = buttonActionFor(kind, store.project);
    };
  });
}

/** A new action in the scene, run by the button from now on: one step. */
export function newActionForButton(store: StudioStore, windowId: string, index: number, viewIndex?: number): string | undefined {
  return step(store, "アクションを作って割り当て", () => {
    const place = findBox(store, windowId, viewIndex);
    const buttons = place?.box.buttons;
    const scene = store.scene;
    if (!place || place.common || !scene || !inRange(buttons, index)) return undefined;
    return () => {
      const button = buttons[index];
      const id = addActionFor(scene, button.id, button.label || button.id);
      button.action = { type: "action", id };
      return id;
    };
  });
}
