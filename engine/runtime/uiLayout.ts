import type { AssetId, Color, Rect, UiAction, VolumeCategory } from "../content/types";
import { dialogTextLooks, type TextLook } from "./uiLayoutConstants";

// A panel the engine draws itself comes out of one layout function as two lists in virtual pixels:
// pieces to draw and slots to hit. Drawing walks the pieces, pointer handling the slots, so what is
// drawn and what is hit cannot drift apart.

export type PieceLook = "backdrop" | "panel" | "title" | "label" | "note" | "track" | "knob" | "button" | "buttonOn" | "icon";

export interface Piece {
  /** Equal to the key of the slot the piece belongs to, which is how the drawing knows it is hovered. */
  key: string;
  rect: Rect;
  look: PieceLook;
  text?: string;
  /** Centred text; when absent, `button`, `buttonOn` and `note` are centred and the rest left-aligned. */
  center?: boolean;
  /** Text size and colour; when absent, the look's. */
  size?: number;
  color?: Color;
  /** Knob position along the piece's track, 0..1. */
  frac?: number;
  /** Picture of an `icon` piece. */
  img?: AssetId;
  /** The most height its text may take before it is drawn smaller; buttons' texts keep to their rect. */
  fitHeight?: number;
}

export type SlotHit =
  | { do: "backdrop" }
  | { do: "close" }
  | { do: "volume"; category: VolumeCategory; track: Rect }
  | { do: "tint"; track: Rect }
  | { do: "toggleSetting"; id: string }
  | { do: "setDifficulty"; id: string }
  | { do: "uiAction"; action: UiAction }
  | { do: "confirmYes" };

export interface Slot {
  key: string;
  rect: Rect;
  hit: SlotHit;
  /** Swallows a press without answering anything: the panel's empty parts. */
  blocking?: boolean;
}

export interface UILayout {
  pieces: Piece[];
  slots: Slot[];
}

export function textLookOf(look: PieceLook): TextLook {
  switch (look) {
    case "title":
    case "label":
    case "note":
    case "button":
    case "buttonOn":
      return dialogTextLooks[look];
    case "backdrop":
    case "panel":
    case "track":
    case "knob":
    case "icon":
      return dialogTextLooks.label;
  }
}

function contains(rect: Rect, x: number, y: number): boolean {
  return x >= rect.x && x <= rect.x + rect.w && y >= rect.y && y <= rect.y + rect.h;
}

/**
 * The slot a press at a virtual point answers: the last one containing it, edges included. Controls come
 * after the panel, so they win over it; the panel's blocking slot answers nothing, so a press on its
 * empty parts neither hits a control nor reaches the backdrop.
 */
export function slotAt(layout: UILayout, x: number, y: number): Slot | undefined {
  for (let index = layout.slots.length - 1; index >= 0; index--) {
    const slot = layout.slots[index]!;
    if (contains(slot.rect, x, y)) return slot.blocking ? undefined : slot;
  }
  return undefined;
}
