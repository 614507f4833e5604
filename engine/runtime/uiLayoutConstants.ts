// Measures of the panels the engine draws itself, in virtual pixels.

export const PANEL_MARGIN = 28;
export const TITLE_BAND = 56;
export const ROW_GAP = 14;
export const TEXT_ROW = 26;
export const SLIDER_TRACK = 18;
export const BUTTON_HEIGHT = 52;
export const CLOSE_BUTTON = 44;

export interface TextLook {
  size: number;
  color: string;
}

/** Text size and colour of each look that carries text; any other look reads as `label`. */
export const dialogTextLooks = {
  title: { size: 32, color: "#eaf4f5" },
  label: { size: 24, color: "#dfeaea" },
  note: { size: 20, color: "#9fb3b5" },
  button: { size: 24, color: "#e6f0f0" },
  buttonOn: { size: 24, color: "#f2fbfc" },
} satisfies Record<string, TextLook>;
