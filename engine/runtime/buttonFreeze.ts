import { listOf } from "./layout/documentValues";
import { liveButtonLabel, liveButtonVisible } from "./buttonState";
import type { Engine } from "./Engine";

/** How a button looked when a dialogue began. */
export interface FrozenButton {
  visible: boolean;
  label: string;
}

/**
 * The look of every button of the scene's own windows (their active views), so that a dialogue's effects
 * do not make buttons appear, vanish or change their labels under the player while it plays.
 */
export function captureButtonFreeze(engine: Engine): Map<string, FrozenButton> {
  const frozen = new Map<string, FrozenButton>();
  for (const window of listOf(engine.scene.windows)) {
    for (const button of engine.activeView(window).buttons) {
      frozen.set(button.id, { visible: liveButtonVisible(engine, button), label: liveButtonLabel(engine, window, button) });
    }
  }
  return frozen;
}
