import type { DialogueBoxLook, Rect, Size } from "../../content/types";

/**
 * The built-in dialogue box: speech drawn when the project gives no bubble pictures, as buttons are
 * drawn when they have no picture. A wide box along the bottom of the virtual screen, tall enough for
 * three lines, the speaker's name on a tab above its top-left corner, text at a size readable at the
 * design resolution. A second line on show at the same time (another speaker's frame) stacks above
 * the first.
 */
export interface DialogueBoxLayout {
  box: Rect;
  /** Inside the box, where the text starts and how wide it may run (virtual pixels). */
  textX: number;
  textY: number;
  textWidth: number;
  textSize: number;
  nameSize: number;
  border: number;
}

export interface NameTab {
  tab: Rect;
  nameX: number;
  nameY: number;
}

export const DIALOGUE_BOX_COLOURS: Required<DialogueBoxLook> = { fill: "#1d2430", border: "#f3e7cf", text: "#ffffff" };
export const DIALOGUE_BOX_OPACITY = 0.9;

const LINES = 3;
const LINE_HEIGHT = 1.5;

/** Layout in virtual pixels of the `index`-th box on show (0 at the bottom). */
export function dialogueBoxLayout(screen: Size, index: number, minTextSize: number): DialogueBoxLayout {
  const margin = Math.round(screen.h * 0.03);
  const textSize = Math.max(minTextSize, Math.round(screen.h / 24));
  const nameSize = Math.round(textSize * 0.8);
  const pad = Math.round(textSize * 0.8);
  const h = Math.round(textSize * LINE_HEIGHT * LINES + 2 * pad);
  const w = screen.w - 2 * margin;
  const y = screen.h - margin - h - index * (h + tabHeight(nameSize) + margin);
  return {
    box: { x: margin, y, w, h },
    textX: margin + pad,
    textY: y + pad,
    textWidth: w - 2 * pad,
    textSize,
    nameSize,
    border: Math.max(2, Math.round(screen.h / 360)),
  };
}

function tabHeight(nameSize: number): number {
  return Math.round(nameSize * 1.6);
}

/** The tab for a speaker's name of the drawn size `name`, resting on the box's top edge. */
export function nameTabOf(layout: DialogueBoxLayout, name: Size): NameTab {
  const h = Math.max(tabHeight(layout.nameSize), Math.ceil(name.h));
  const sidePad = Math.round(layout.nameSize * 0.7);
  const tab = { x: layout.textX, y: layout.box.y - h + layout.border, w: Math.ceil(name.w) + 2 * sidePad, h };
  return { tab, nameX: tab.x + sidePad, nameY: tab.y + Math.round((h - name.h) / 2) };
}
