import type { Rect } from "../content/types";
import { numberOr } from "../sim/jsonValues";
import type { Piece, SlotHit, UILayout } from "./uiLayout";

/** The first candidate that is a positive number: an author's size, then the frame picture's, then the fallback. */
export function sizeFrom(fallback: number, ...candidates: unknown[]): number {
  for (const candidate of candidates) {
    if (typeof candidate === "number" && candidate > 0) return candidate;
  }
  return fallback;
}

/** A panel of the given size centred on the virtual screen and shifted by the author's offsets, in whole pixels. */
export function centredPanel(width: number, height: number, vw: number, vh: number, offsetX: unknown, offsetY: unknown): Rect {
  const w = Math.round(width);
  const h = Math.round(height);
  return {
    x: Math.round((vw - w) / 2 + numberOr(offsetX, 0)),
    y: Math.round((vh - h) / 2 + numberOr(offsetY, 0)),
    w,
    h,
  };
}

/**
 * A layout that starts with the dimmed backdrop over the whole screen (answering `backdropHit` when
 * given) and the panel, whose blocking slot keeps presses on its empty parts from reaching the backdrop.
 */
export function panelLayout(panel: Rect, vw: number, vh: number, backdropHit: SlotHit | undefined): UILayout {
  const screen = { x: 0, y: 0, w: vw, h: vh };
  const layout: UILayout = { pieces: [{ key: "backdrop", rect: screen, look: "backdrop" }], slots: [] };
  if (backdropHit) layout.slots.push({ key: "backdrop", rect: screen, hit: backdropHit });
  layout.pieces.push({ key: "panel", rect: panel, look: "panel" });
  layout.slots.push({ key: "panel", rect: panel, hit: { do: "backdrop" }, blocking: true });
  return layout;
}

/** A pressable piece and its slot, under one key. */
export function pushButton(layout: UILayout, key: string, rect: Rect, piece: Omit<Piece, "key" | "rect">, hit: SlotHit): void {
  layout.pieces.push({ key, rect, ...piece });
  layout.slots.push({ key, rect, hit });
}
