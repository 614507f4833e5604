import type { Button, WindowDoc } from "../content/types";
import { isAbsentCondition } from "../sim/condition";
import type { EngineState } from "./EngineState";

/** What a button's look reads of the engine. */
export type ButtonView = Readonly<Pick<
  EngineState,
  "commandsOpen" | "frozenButtons" | "isAutoFast" | "isAutoOn" | "world"
>>;

const ON = "ON";
const OFF = "OFF";

/** Visible as the dialogue freeze recorded it, else by its own rules. */
export function isButtonVisible(engine: ButtonView, button: Button): boolean {
  const frozen = engine.frozenButtons?.get(button.id);
  return frozen ? frozen.visible : liveButtonVisible(engine, button);
}

/** A used-up consumable button is gone; any other shows while its `visibleWhen` holds. */
export function liveButtonVisible(engine: ButtonView, button: Button): boolean {
  if (button.repeat === "consume" && engine.world.consumed.has(button.id)) return false;
  return engine.world.test(button.visibleWhen);
}

export function isButtonEnabled(engine: ButtonView, button: Button): boolean {
  return engine.world.test(button.enabledWhen);
}

export function buttonLabel(engine: ButtonView, window: WindowDoc, button: Button): string {
  return engine.frozenButtons?.get(button.id)?.label ?? liveButtonLabel(engine, window, button);
}

/** The label as the button's state makes it now: switches show their setting, the command list its direction. */
export function liveButtonLabel(engine: ButtonView, window: WindowDoc, button: Button): string {
  const label = typeof button.label === "string" ? button.label : "";
  const action = button.action;
  switch (action?.type) {
    case "toggleAuto":
      return switchLabel(button, label, "オート：", engine.isAutoOn(window.id, action.track ?? button.id), ON, OFF);
    case "toggleSpeed":
      return switchLabel(button, label, "速さ：", engine.isAutoFast(window.id), "速い", "遅い");
    case "toggleCommands":
      return `${label}${engine.commandsOpen ? " ▲" : " ▼"}`;
    case "action":
    case "ui":
    case "setAuto":
    case "autoSpeedStep":
    case "handReset":
    case "viewChange":
    case undefined:
      // Without `toggleWhen` there is nothing to switch to, though an absent condition holds.
      if (typeof button.labelAlt === "string" && !isAbsentCondition(button.toggleWhen) && engine.world.test(button.toggleWhen)) {
        return button.labelAlt;
      }
      return label;
    default:
      // An action type this engine does not know still shows its label.
      return label;
  }
}

function switchLabel(button: Button, label: string, prefix: string, on: boolean, onText: string, offText: string): string {
  if (typeof button.labelAlt === "string") return on ? button.labelAlt : label;
  return `${label === "" ? prefix : `${label}：`}${on ? onText : offText}`;
}
