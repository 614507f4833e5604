import type { AlignmentView } from "../editing/alignment";
import type { SelectionView } from "../editing/selectionRect";
import type { EngineState } from "../EngineState";
import type { HitView } from "../hitTest";

/**
 * What drawing reads of the engine: what a frame shows, read-only, so that drawing a frame changes
 * nothing of the game.
 */
export type FrameView = Readonly<Pick<
  EngineState,
  "actions" | "activeView" | "aligning" | "availableCommands" | "brightness" | "buttonLabel" | "buttonRect"
  | "commandsOpen" | "confirmDef" | "fadeAlpha" | "fadePhase" | "gaugeRects" | "grid" | "groupOf" | "holds"
  | "hotspotShape" | "hoverButton" | "hoverCommand" | "hoverHotspot" | "hoverUi" | "isButtonEnabled"
  | "isButtonVisible" | "isWindowVisible" | "layerBox" | "layerTexture" | "layoutOf" | "letterbox" | "overlay"
  | "overlayFade" | "overlays" | "pictureSize" | "playing" | "popupFade" | "pressedButton" | "project"
  | "scene" | "screenArea" | "screenFit" | "selectedCircle" | "selectionRect" | "showHiddenWindows"
  | "showHotspots" | "shownWindows" | "sliderValue" | "text" | "textureStore" | "tint" | "tintEnabled"
  | "vapors" | "variantIndex" | "views" | "windowFit" | "world"
>> & AlignmentView & SelectionView & HitView;

/** What drawing keeps between frames: the white texture made on the first frame, and the command rows as drawn. */
export type FrameCaches = Pick<EngineState, "white" | "commandRects">;
