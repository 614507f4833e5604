import type { TextDoc } from "../../content/types";
import { isFiniteNumber } from "../../sim/jsonValues";
import type { World } from "../../sim/World";
import type { TextStyle } from "../textStyle";

/** Wrap width of a text layer without a positive `maxWidth`: wide enough never to wrap. */
const NO_WRAP = 100000;

/**
 * The text a text layer shows: its value, or the pending question in a confirmation layer; a bound
 * state's value (or stage label) fills every "{}", or follows the text when it has none.
 */
export function layerTextValue(text: TextDoc, confirmMessage: string | null, world: Pick<World, "state" | "stageLabel">): string {
  const base = text.role === "confirmMessage" && confirmMessage !== null ? confirmMessage : typeof text.value === "string" ? text.value : "";
  if (text.state === undefined) return base;
  const value = world.state(text.state);
  const shown = text.stateFormat === "label" ? world.stageLabel(text.state, value) : String(value);
  if (base.includes("{}")) return base.replaceAll("{}", shown);
  return base + shown;
}

/** The rasterizer style of a text layer; what it leaves out takes the rasterizer's defaults. */
export function layerTextStyle(text: TextDoc): TextStyle {
  return {
    size: text.size,
    color: text.color,
    strokeWidth: text.strokeWidth,
    strokeColor: text.strokeColor,
    align: text.align,
    maxWidth: isFiniteNumber(text.maxWidth) && text.maxWidth > 0 ? text.maxWidth : NO_WRAP,
  };
}
