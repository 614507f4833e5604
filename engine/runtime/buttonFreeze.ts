import { listOf } from "./layout/documentValues";
import { liveButtonLabel, liveButtonVisible, type ButtonView } from "./buttonState";
import type { EngineState } from "./EngineState";
import type { FrozenButton } from "./frozenButton";

export type { FrozenButton } from "./frozenButton";

/** What capturing the button freeze reads of the engine. */
export type FreezeView = Readonly<Pick<EngineState, "activeView" | "scene">> & ButtonView;

/**
 * The look of every button of the scene's own windows (their active views), so that a dialogue's effects
 * do not make buttons appear, vanish or change their labels under the player while it plays.
 */
export function captureButtonFreeze(engine: FreezeView): Map<string, FrozenButton> {
  const frozen = new Map<string, FrozenButton>();
  for (const window of listOf(engine.scene.windows)) {
    for (const button of engine.activeView(window).buttons) {
      frozen.set(button.id, { visible: liveButtonVisible(engine, button), label: liveButtonLabel(engine, window, button) });
    }
  }
  return frozen;
}
