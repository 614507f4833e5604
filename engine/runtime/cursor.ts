import type { EngineState } from "./EngineState";

/** What the pointer cursor reads of the engine. */
export type CursorView = Readonly<Pick<
  EngineState,
  "dialogueActive" | "gestures" | "hoverButton" | "hoverButtonCommon" | "hoverButtonLockSafe"
  | "hoverButtonType" | "hoverCommand" | "hoverHotspot" | "hoverUi" | "uiOpen" | "world"
>>;

export type CursorName = "default" | "touch" | "grab" | "grabbing" | "disabled";

const pageCursors: Readonly<Record<CursorName, string>> = {
  default: "default",
  touch: "pointer",
  grab: "grab",
  grabbing: "grabbing",
  disabled: "not-allowed",
};

function isCursorName(value: unknown): value is CursorName {
  return typeof value === "string" && Object.hasOwn(pageCursors, value);
}

/** The page cursor for an engine cursor name. */
export function cursorCss(name: CursorName): string {
  return pageCursors[name];
}

/** What the pointer is over, as the player should see it: what would react to a press. */
export function cursorName(engine: CursorView): CursorName {
  if (engine.hoverUi !== null) return "touch";
  if (engine.uiOpen) return "default";
  if (engine.dialogueActive && engine.world.dialogueLock) {
    const reacts = engine.hoverButton !== null && (engine.hoverButtonLockSafe || (engine.hoverButtonCommon && engine.hoverButtonType !== "action"));
    return reacts ? "touch" : "default";
  }
  if (engine.hoverCommand !== null || engine.hoverButton !== null) return "touch";
  const hotspot = engine.hoverHotspot;
  if (!hotspot) return "default";
  const cursor = isCursorName(hotspot.cursor) ? hotspot.cursor : "touch";
  return cursor === "grab" && engine.gestures.isDown && engine.gestures.currentHotspot === hotspot ? "grabbing" : cursor;
}
