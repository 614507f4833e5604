import type { Button, Rect, WindowDoc } from "../../content/types";
import { clamp } from "../../sim/definitions";
import { isFiniteNumber, isRecord, numberOr } from "../../sim/jsonValues";
import type { FrameView } from "./FrameView";
import type { ViewContent } from "../layout/ViewSelection";
import type { CanvasFit } from "../layout/windowFit";
import type { TextureEntry } from "../TextureCache";
import { loadedPicture } from "./loadedPicture";
import type { Painter } from "./Painter";
import type { Rgb } from "./parseHexColor";
import { canvasRectOnSurface } from "./surfaceRect";

const PICTURE_PRESSED: Rgb = [0.85, 0.85, 0.85];
const PICTURE_HOVERED: Rgb = [1.06, 1.06, 1.06];
const PICTURE_ENABLED: Rgb = [1, 1, 1];
const PICTURE_DISABLED: Rgb = [0.7, 0.7, 0.72];
const PICTURE_DISABLED_ALPHA = 0.85;
const FILL_PRESSED: Rgb = [0.62, 0.8, 0.83];
const FILL_HOVERED: Rgb = [0.9, 0.96, 0.97];
const FILL_ENABLED: Rgb = [0.97, 0.98, 0.98];
const FILL_DISABLED: Rgb = [0.88, 0.89, 0.89];
const BORDER: Rgb = [0.42, 0.55, 0.57];
const LABEL_COLOR = "#26363a";
const LABEL_COLOR_DISABLED = "#9bacae";
const MIN_WRAP = 16;

const clamp01 = (value: number) => clamp(value, 0, 1);
const positive = (value: unknown): value is number => isFiniteNumber(value) && value > 0;

/** The button's own picture key wins even when empty (no picture), then the scene's, then the project's. */
function buttonPictureId(engine: FrameView, button: Button): unknown {
  if (Object.hasOwn(button, "buttonImage")) return button.buttonImage;
  if (Object.hasOwn(engine.scene, "buttonImage")) return engine.scene.buttonImage;
  return engine.project.buttonImage;
}

function buttonAlpha(engine: FrameView, button: Button, enabled: boolean, alpha: number): number {
  const disabled = !enabled && isFiniteNumber(button.disabledOpacity) ? clamp01(button.disabledOpacity) : 1;
  const used = button.dimOnUse === true && engine.world.used.has(button.id) ? clamp01(numberOr(button.usedOpacity, 0.5)) : 1;
  return alpha * disabled * used;
}

interface ButtonLook {
  enabled: boolean;
  pressed: boolean;
  hovered: boolean;
}

function drawFace(painter: Painter, rect: Rect, picture: TextureEntry | undefined, look: ButtonLook, scale: number, alpha: number): void {
  const { enabled, pressed, hovered } = look;
  if (picture) {
    const tint = !enabled ? PICTURE_DISABLED : pressed ? PICTURE_PRESSED : hovered ? PICTURE_HOVERED : PICTURE_ENABLED;
    painter.texture(picture.tex, rect.x, rect.y, rect.w, rect.h, tint, enabled ? alpha : PICTURE_DISABLED_ALPHA * alpha);
    return;
  }
  painter.fillRect(rect, !enabled ? FILL_DISABLED : pressed ? FILL_PRESSED : hovered ? FILL_HOVERED : FILL_ENABLED, alpha);
  painter.border(rect, Math.max(1, 1.5 * scale), BORDER, alpha);
}

/**
 * The caption in the room the icon leaves, then the icon: at the left edge, at the right edge, or right
 * after the caption. Margins are canvas pixels scaled with the window.
 */
function drawLabelAndIcon(engine: FrameView, painter: Painter, window: WindowDoc, button: Button, rect: Rect, canvasHeight: number, enabled: boolean, scale: number, alpha: number): void {
  const labelPad = numberOr(button.labelPad, 4) * scale;
  const iconPad = numberOr(button.iconPad, 6) * scale;
  const icon = loadedPicture(engine.textureStore, button.iconImage);
  const iconW = icon ? (positive(button.iconW) ? button.iconW : icon.entry.w) * scale : 0;
  const iconH = icon ? (positive(button.iconH) ? button.iconH : icon.entry.h) * scale : 0;
  const side = button.iconSide;
  let left = labelPad;
  let right = labelPad;
  if (icon && side === "left") left = iconPad + iconW + iconPad;
  else if (icon && side === "afterText") right = iconPad + iconW + labelPad;
  else if (icon) right = iconPad + iconW + iconPad;
  const areaX = rect.x + left;
  const areaW = rect.x + rect.w - right - areaX;

  const label = engine.buttonLabel(window, button);
  let textRight = areaX;
  if (label !== "") {
    const align = button.labelAlign === "left" || button.labelAlign === "right" ? button.labelAlign : "center";
    const text = engine.text.get(label, {
      size: positive(button.labelSize) ? button.labelSize : Math.max(9, Math.round(0.46 * canvasHeight)),
      color: !enabled ? LABEL_COLOR_DISABLED : typeof button.labelColor === "string" ? button.labelColor : LABEL_COLOR,
      strokeWidth: 0,
      maxWidth: Math.max(MIN_WRAP, areaW / scale),
      align,
    });
    const w = text.w * scale;
    const h = text.h * scale;
    const x = align === "left" ? areaX : align === "right" ? areaX + areaW - w : areaX + (areaW - w) / 2;
    painter.text(text, x, rect.y + (rect.h - h) / 2, scale, alpha);
    textRight = x + w;
  }
  if (!icon) return;
  const iconX = side === "left" ? rect.x + iconPad : side === "afterText" ? textRight + iconPad : rect.x + rect.w - iconW - iconPad;
  painter.texture(icon.tex, iconX, rect.y + (rect.h - iconH) / 2, iconW, iconH, PICTURE_ENABLED, alpha);
}

/** The active view's visible buttons in document order, each with its picture or plain box, caption and icon. */
export function drawButtons(engine: FrameView, painter: Painter, window: WindowDoc, fit: CanvasFit, view: ViewContent, alpha: number): void {
  for (const button of view.buttons) {
    if (!isRecord(button) || !engine.isButtonVisible(button)) continue;
    const group = engine.groupOf(button, view);
    if (group && !engine.holds(group.visibleWhen)) continue;
    const box = engine.buttonRect(window, button, view);
    if (!box) continue;
    const rect = canvasRectOnSurface(fit, box);
    const enabled = engine.isButtonEnabled(button);
    const look = { enabled, pressed: engine.pressedButton === button.id, hovered: engine.hoverButton === button.id };
    const p = buttonAlpha(engine, button, enabled, alpha);
    drawFace(painter, rect, loadedPicture(engine.textureStore, buttonPictureId(engine, button)), look, fit.scale, p);
    drawLabelAndIcon(engine, painter, window, button, rect, box.h, enabled, fit.scale, p);
  }
}
