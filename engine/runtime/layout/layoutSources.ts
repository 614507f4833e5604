import type { AssetId, Button, Condition, Layer, Size } from "../../content/types";
import type { Point } from "./anchoredRect";

/**
 * What placing layers, groups and buttons needs from the running engine. Layout itself reads no world,
 * texture or text directly, so that the engine and the studio get the same boxes from the same state.
 */
export interface LayoutSources {
  /** Whether a layer's or a group's `visibleWhen` holds (an absent condition holds). */
  holds(condition: Condition | undefined): boolean;
  /** Button visibility as drawing and input see it (the dialogue freeze, consumed buttons, `visibleWhen`). */
  isButtonVisible(button: Button): boolean;
  /** The variant a layer shows now. */
  variantIndex(layer: Layer): number;
  /** The size of a loaded picture; nothing while it is not loaded. */
  pictureSize(assetId: AssetId): Size | undefined;
  /** The size of a text layer's rasterized text; nothing when its text is empty. */
  textSize(layer: Layer): Size | undefined;
  /** The alignment nudge of the layer's variant, stored under layer name + "#" + variant index. */
  nudge(layer: Layer, index: number): Point | undefined;
}
