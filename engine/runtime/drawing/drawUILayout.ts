import type { Rect, Size } from "../../content/types";
import { clamp } from "../../sim/definitions";
import { isFiniteNumber } from "../../sim/jsonValues";
import type { PictureSource, TextSource } from "../hostParts";
import { screenFit, type ScreenFit, type VirtualSize } from "../layout/screenFit";
import type { TextureEntry } from "../TextureCache";
import { textLookOf, type Piece, type UILayout } from "../uiLayout";
import { loadedPicture } from "./loadedPicture";
import { WHITE, type Painter } from "./Painter";
import type { Rgb } from "./parseHexColor";

const BACKDROP: Rgb = [0.04, 0.06, 0.07];
const BACKDROP_ALPHA = 0.72;
const PANEL: Rgb = [0.13, 0.18, 0.19];
const PANEL_ALPHA = 0.98;
const TRACK: Rgb = [0.3, 0.35, 0.36];
const KNOB_FILL: Rgb = [0.27, 0.62, 0.66];
const KNOB: Rgb = [0.88, 0.94, 0.95];
const KNOB_WIDTH = 24;
const KNOB_OVERHANG = 6;
const BUTTON: Rgb = [0.2, 0.28, 0.3];
const BUTTON_HOVERED: Rgb = [0.26, 0.36, 0.38];
const BUTTON_ON: Rgb = [0.19, 0.55, 0.58];
const BUTTON_ON_HOVERED: Rgb = [0.24, 0.62, 0.65];
const PICTURE_HOVER_ALPHA = 0.12;
const PICTURE_ON: Rgb = [0.3, 0.8, 0.85];
const PICTURE_ON_ALPHA = 0.2;
const PICTURE_ON_HOVERED_ALPHA = 0.28;
const TITLE_ICON_GAP = 0.45;

/** The pictures a panel is drawn with, when loaded. */
export interface PanelPictures {
  frame?: TextureEntry;
  button?: TextureEntry;
  titleIcon?: TextureEntry;
}

/** What drawing a panel reads besides its layout. */
export interface PanelDrawing {
  virtual: VirtualSize;
  text: TextSource;
  /** For pictures named by pieces (icons). */
  pictures: PictureSource;
  /** The key of the slot under the pointer; the pieces with that key are drawn hovered. */
  hoveredKey: string | null;
}

function onSurface(fit: ScreenFit, rect: Rect): Rect {
  return { x: fit.padX + rect.x * fit.scale, y: fit.padY + rect.y * fit.scale, w: rect.w * fit.scale, h: rect.h * fit.scale };
}

function drawPicture(painter: Painter, picture: TextureEntry, rect: Rect, alpha: number): void {
  painter.texture(picture.tex, rect.x, rect.y, rect.w, rect.h, WHITE, alpha);
}

function drawKnob(painter: Painter, track: Rect, frac: unknown, scale: number, alpha: number): void {
  const f = isFiniteNumber(frac) ? clamp(frac, 0, 1) : 0;
  const knobW = KNOB_WIDTH * scale;
  const travel = (track.w - knobW) * f;
  painter.fill(track.x, track.y, travel + knobW / 2, track.h, KNOB_FILL, alpha);
  const overhang = KNOB_OVERHANG * scale;
  painter.fill(track.x + travel, track.y - overhang, knobW, track.h + 2 * overhang, KNOB, alpha);
}

/** The piece's text centred vertically, centred or left horizontally, with the title icon on both sides. */
function drawPieceText(painter: Painter, piece: Piece, rect: Rect, fit: ScreenFit, drawing: PanelDrawing, titleIcon: TextureEntry | undefined, alpha: number): void {
  if (typeof piece.text !== "string" || piece.text === "") return;
  const look = textLookOf(piece.look);
  const centred = piece.center ?? (piece.look === "button" || piece.look === "buttonOn" || piece.look === "note");
  const text = drawing.text.get(piece.text, {
    size: isFiniteNumber(piece.size) && piece.size > 0 ? piece.size : look.size,
    color: typeof piece.color === "string" ? piece.color : look.color,
    strokeWidth: 0,
    maxWidth: piece.rect.w,
    align: centred ? "center" : "left",
  });
  // Too long to wrap within its piece (one long word, or more lines than there is room for): drawn smaller.
  const fitHeight = piece.fitHeight ?? (piece.look === "button" || piece.look === "buttonOn" ? piece.rect.h : Infinity);
  const scale = fit.scale * Math.min(1, piece.rect.w / text.w, fitHeight / text.h);
  const w = text.w * scale;
  const h = text.h * scale;
  const x = centred ? rect.x + (rect.w - w) / 2 : rect.x;
  const y = rect.y + (rect.h - h) / 2;
  painter.text(text, x, y, scale, alpha);
  if (piece.look !== "title" || !titleIcon) return;
  const gap = TITLE_ICON_GAP * h;
  drawPicture(painter, titleIcon, { x: x - gap - h, y, w: h, h }, alpha);
  drawPicture(painter, titleIcon, { x: x + w + gap, y, w: h, h }, alpha);
}

/** Draws a dialog's or confirmation's pieces in order, mapped from virtual pixels to the surface. */
export function drawUILayout(painter: Painter, layout: UILayout, viewport: Size, pictures: PanelPictures, alpha: number, drawing: PanelDrawing): void {
  const fit = screenFit(drawing.virtual, viewport);
  for (const piece of layout.pieces) {
    const rect = onSurface(fit, piece.rect);
    const hovered = drawing.hoveredKey !== null && piece.key === drawing.hoveredKey;
    switch (piece.look) {
      case "backdrop":
        painter.fillRect(rect, BACKDROP, BACKDROP_ALPHA * alpha);
        break;
      case "panel":
        if (pictures.frame) drawPicture(painter, pictures.frame, rect, alpha);
        else painter.fillRect(rect, PANEL, PANEL_ALPHA * alpha);
        break;
      case "track":
        painter.fillRect(rect, TRACK, alpha);
        break;
      case "knob":
        drawKnob(painter, rect, piece.frac, fit.scale, alpha);
        break;
      case "button":
        if (pictures.button) {
          drawPicture(painter, pictures.button, rect, alpha);
          if (hovered) painter.fillRect(rect, WHITE, PICTURE_HOVER_ALPHA * alpha);
        } else {
          painter.fillRect(rect, hovered ? BUTTON_HOVERED : BUTTON, alpha);
        }
        break;
      case "buttonOn":
        if (pictures.button) {
          drawPicture(painter, pictures.button, rect, alpha);
          painter.fillRect(rect, PICTURE_ON, (hovered ? PICTURE_ON_HOVERED_ALPHA : PICTURE_ON_ALPHA) * alpha);
        } else {
          painter.fillRect(rect, hovered ? BUTTON_ON_HOVERED : BUTTON_ON, alpha);
        }
        break;
      case "icon": {
        const icon = loadedPicture(drawing.pictures, piece.img);
        if (icon) drawPicture(painter, icon, rect, alpha);
        break;
      }
      case "title":
      case "label":
      case "note":
        break;
    }
    drawPieceText(painter, piece, rect, fit, drawing, pictures.titleIcon, alpha);
  }
}
