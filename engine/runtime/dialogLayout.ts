import type { DialogControl, DialogDoc, Difficulty, ProjectDoc, Rect, SceneDoc, VolumeCategory } from "../content/types";
import { identified } from "../sim/definitions";
import { isFiniteNumber, isRecord, numberOr } from "../sim/jsonValues";
import type { World } from "../sim/World";
import { centredPanel, panelLayout, pushButton, sizeFrom } from "./panelFrame";
import type { SlotHit, UILayout } from "./uiLayout";
import {
  BUTTON_HEIGHT,
  CLOSE_BUTTON,
  PANEL_MARGIN,
  ROW_GAP,
  SLIDER_TRACK,
  TEXT_ROW,
  TITLE_BAND,
} from "./uiLayoutConstants";

/** The current values a dialog shows, supplied by whoever opens it. */
export interface DialogContext {
  readonly difficulties: readonly Difficulty[];
  readonly difficultyId: string;
  readonly sceneId: string;
  setting(id: string): number;
  settingLabel(id: string): string;
  volume(category: VolumeCategory): number;
  tint(): number;
  isVisible(control: DialogControl): boolean;
}

/** What dialogs show of a running game; the sliders' values come from whoever shows them. */
export function gameDialogContext(
  game: { readonly project: ProjectDoc; readonly scene: SceneDoc; readonly world: World },
  sliders: Pick<DialogContext, "volume" | "tint">,
): DialogContext {
  const { world } = game;
  return {
    difficulties: identified(game.project.difficulties),
    difficultyId: world.difficultyId,
    sceneId: game.scene.id,
    setting: (id) => world.setting(id),
    settingLabel: (id) => world.settingLabel(id),
    volume: sliders.volume,
    tint: sliders.tint,
    isVisible: (control) => control.type !== "button" || world.test(control.visibleWhen),
  };
}

const TITLE_Y = 16;
const TITLE_HEIGHT = 40;
const CLOSE_TOP = 14;
const BODY_Y = TITLE_BAND + PANEL_MARGIN;
const BUTTON_GAP = 12;
const TRACK_GAP = 4;
const TRACK_SLOT_REACH = 10;
const SETTING_LABEL_Y = 13;
const SETTING_BUTTON_WIDTH = 150;
const SETTING_LABEL_ROOM = 160;
const DIFFICULTY_GAP = 6;
const CLOSE_LABEL_MAX_WIDTH = 260;

export function controlHeight(control: DialogControl): number {
  switch (control.type) {
    case "text":
      return TEXT_ROW + 6;
    case "volume":
    case "tint":
      return TEXT_ROW + SLIDER_TRACK + 8;
    case "setting":
    case "button":
      return BUTTON_HEIGHT;
    case "difficulty":
      return TEXT_ROW + BUTTON_HEIGHT + DIFFICULTY_GAP;
  }
}

type ButtonControl = Extract<DialogControl, { type: "button" }>;

const isButton = (control: DialogControl): control is ButtonControl => control.type === "button";

const CONTROL_TYPES = new Set<unknown>(["text", "volume", "tint", "setting", "difficulty", "button"]);

/** Controls of a type the engine cannot draw take no row, like hidden ones. */
function visibleControls(dialog: DialogDoc, context: DialogContext): DialogControl[] {
  const controls: unknown[] = Array.isArray(dialog.controls) ? dialog.controls : [];
  return controls.filter(
    (control): control is DialogControl => isRecord(control) && CONTROL_TYPES.has(control.type) && context.isVisible(control as DialogControl),
  );
}

interface Rows {
  x: number;
  width: number;
  top: number;
}

/** Lays out one of the project's dialogs on the virtual screen; frame sizes are those of its `frameImage`, when loaded. */
export function layoutDialog(
  dialog: DialogDoc,
  vw: number,
  vh: number,
  context: DialogContext,
  frameWidth?: number,
  frameHeight?: number,
): UILayout {
  const visible = visibleControls(dialog, context);
  const columns = typeof dialog.buttonColumns === "number" && dialog.buttonColumns > 0 ? Math.floor(dialog.buttonColumns) : 0;
  const rowControls = columns > 0 ? visible.filter((control) => !isButton(control)) : visible;
  const gridButtons = columns > 0 ? visible.filter(isButton) : [];

  let content = 0;
  for (const control of rowControls) content += controlHeight(control) + ROW_GAP;
  if (gridButtons.length > 0) content += Math.ceil(gridButtons.length / columns) * (BUTTON_HEIGHT + ROW_GAP);
  const closeExtra = dialog.closeLabel ? BUTTON_HEIGHT + ROW_GAP : 0;
  const panel = centredPanel(
    sizeFrom(numberOr(dialog.width, 0) * vw, dialog.panelW, frameWidth),
    sizeFrom(TITLE_BAND + PANEL_MARGIN + content + closeExtra + PANEL_MARGIN, dialog.panelH, frameHeight),
    vw,
    vh,
    dialog.offsetX,
    dialog.offsetY,
  );

  const dismissable = dialog.dismissable !== false;
  const layout = panelLayout(panel, vw, vh, dismissable ? { do: "backdrop" } : undefined);
  layout.pieces.push({
    key: "title",
    rect: { x: panel.x + PANEL_MARGIN, y: panel.y + numberOr(dialog.titleY, TITLE_Y), w: panel.w - 2 * PANEL_MARGIN, h: TITLE_HEIGHT },
    look: "title",
    text: dialog.title,
    center: dialog.titleAlign !== "left",
    size: dialog.titleSize,
  });
  if (dismissable) {
    const rect = { x: panel.x + panel.w - PANEL_MARGIN - CLOSE_BUTTON, y: panel.y + CLOSE_TOP, w: CLOSE_BUTTON, h: CLOSE_BUTTON };
    pushButton(layout, "close", rect, { look: "button", text: "×" }, { do: "close" });
  }

  const bodyX = numberOr(dialog.bodyX, PANEL_MARGIN);
  const rows: Rows = { x: panel.x + bodyX, width: panel.w - bodyX - PANEL_MARGIN, top: panel.y + numberOr(dialog.bodyY, BODY_Y) };
  rowControls.forEach((control, k) => {
    layoutRow(layout, `c${k}`, control, rows, dialog, context);
    // A button row advances by its standard height even when `buttonH` makes the button itself taller.
    rows.top += controlHeight(control) + ROW_GAP;
  });
  layoutButtonGrid(layout, gridButtons, columns, rows, dialog, context);

  if (dialog.closeLabel) {
    const width = Math.min(CLOSE_LABEL_MAX_WIDTH, rows.width / 2);
    const rect = { x: panel.x + (panel.w - width) / 2, y: panel.y + panel.h - PANEL_MARGIN - BUTTON_HEIGHT, w: width, h: BUTTON_HEIGHT };
    pushButton(layout, "closeLabel", rect, { look: "button", text: dialog.closeLabel }, { do: "close" });
  }
  return layout;
}

function layoutRow(layout: UILayout, key: string, control: DialogControl, rows: Rows, dialog: DialogDoc, context: DialogContext): void {
  const { x, width, top } = rows;
  const label = (text: string, y = top, w = width) => {
    layout.pieces.push({ key: `${key}:label`, rect: { x, y, w, h: TEXT_ROW }, look: "label", text });
  };
  switch (control.type) {
    case "text":
      layout.pieces.push({ key, rect: { x, y: top, w: width, h: TEXT_ROW }, look: "note", text: control.text, size: dialog.textSize });
      break;
    case "volume":
    case "tint": {
      // A category the mixer does not have reads as silent rather than as "NaN%".
      const read = control.type === "volume" ? context.volume(control.category) : context.tint();
      const value = isFiniteNumber(read) ? read : 0;
      label(control.type === "volume" ? `${control.label}  ${Math.round(value * 100)}%` : control.label);
      const track = { x, y: top + TEXT_ROW + TRACK_GAP, w: width, h: SLIDER_TRACK };
      layout.pieces.push({ key: `${key}:track`, rect: track, look: "track" });
      layout.pieces.push({ key: `${key}:knob`, rect: track, look: "knob", frac: value });
      const reach = { x, y: track.y - TRACK_SLOT_REACH, w: width, h: SLIDER_TRACK + 2 * TRACK_SLOT_REACH };
      const hit: SlotHit = control.type === "volume" ? { do: "volume", category: control.category, track } : { do: "tint", track };
      layout.slots.push({ key, rect: reach, hit });
      break;
    }
    case "setting": {
      label(control.label ?? context.settingLabel(control.id), top + SETTING_LABEL_Y, width - SETTING_LABEL_ROOM);
      const on = context.setting(control.id) !== 0;
      const rect = { x: x + width - SETTING_BUTTON_WIDTH, y: top, w: SETTING_BUTTON_WIDTH, h: BUTTON_HEIGHT };
      pushButton(layout, key, rect, { look: on ? "buttonOn" : "button", text: on ? "ON" : "OFF" }, { do: "toggleSetting", id: control.id });
      break;
    }
    case "difficulty": {
      label(control.label);
      const count = Math.max(1, context.difficulties.length);
      const w = (width - BUTTON_GAP * (count - 1)) / count;
      context.difficulties.forEach((difficulty, index) => {
        const rect = { x: x + index * (w + BUTTON_GAP), y: top + TEXT_ROW + DIFFICULTY_GAP, w, h: BUTTON_HEIGHT };
        const look = difficulty.id === context.difficultyId ? "buttonOn" : "button";
        pushButton(layout, `${key}:${index}`, rect, { look, text: difficulty.label }, { do: "setDifficulty", id: difficulty.id });
      });
      break;
    }
    case "button": {
      const rect = { x, y: top, w: sizeFrom(width, dialog.buttonW), h: sizeFrom(BUTTON_HEIGHT, dialog.buttonH) };
      pushActionButton(layout, key, rect, control, dialog, context);
      break;
    }
  }
}

function pushActionButton(
  layout: UILayout,
  key: string,
  rect: Rect,
  control: ButtonControl,
  dialog: DialogDoc,
  context: DialogContext,
): void {
  const { action } = control;
  // The scene list highlights the scene being played.
  const current = isRecord(action) && action.type === "gotoScene" && action.id === context.sceneId;
  const piece = { look: current ? "buttonOn" : "button", text: control.label, size: dialog.buttonLabelSize } as const;
  pushButton(layout, key, rect, piece, { do: "uiAction", action });
}

function layoutButtonGrid(
  layout: UILayout,
  buttons: ButtonControl[],
  columns: number,
  rows: Rows,
  dialog: DialogDoc,
  context: DialogContext,
): void {
  const gap = numberOr(dialog.buttonGap, BUTTON_GAP);
  const h = sizeFrom(BUTTON_HEIGHT, dialog.buttonH);
  const w = sizeFrom((rows.width - gap * (columns - 1)) / columns, dialog.buttonW);
  buttons.forEach((control, i) => {
    const column = i % columns;
    const row = Math.floor(i / columns);
    const rect = { x: rows.x + column * (w + gap), y: rows.top + row * (h + gap), w, h };
    pushActionButton(layout, `b${i}`, rect, control, dialog, context);
  });
}
