import type { ConfirmLook } from "../content/types";
import { numberOr } from "../sim/jsonValues";
import { centredPanel, panelLayout, pushButton, sizeFrom } from "./panelFrame";
import type { UILayout } from "./uiLayout";
import { BUTTON_HEIGHT, PANEL_MARGIN, TEXT_ROW, TITLE_BAND } from "./uiLayoutConstants";

const WIDTH_FRACTION = 0.42;
const LABEL_SIZE = 25;
const BUTTON_GAP = 24;
const BUTTON_MAX_WIDTH = 220;
const BUTTON_LIFT = 12;
const MESSAGE_HEIGHT = 52;
const MESSAGE_LINE = TEXT_ROW * 1.4;

/** Lays out the yes/no confirmation panel with the project's confirm look (`ui.confirm`, or none); frame sizes are those of its picture, when loaded. */
export function layoutConfirm(
  message: string,
  vw: number,
  vh: number,
  options: ConfirmLook,
  frameWidth?: number,
  frameHeight?: number,
): UILayout {
  const labelSize = numberOr(options.buttonLabelSize, LABEL_SIZE);
  const buttonH = sizeFrom(BUTTON_HEIGHT, options.buttonH);
  const panel = centredPanel(
    sizeFrom(WIDTH_FRACTION * vw, options.panelW, frameWidth),
    sizeFrom(TITLE_BAND + PANEL_MARGIN + MESSAGE_HEIGHT + buttonH + PANEL_MARGIN, options.panelH, frameHeight),
    vw,
    vh,
    options.offsetX,
    options.offsetY,
  );
  // Whatever else it shows, a press beside a question means "no".
  const layout = panelLayout(panel, vw, vh, { do: "close" });

  const gap = numberOr(options.buttonGap, BUTTON_GAP);
  const buttonW = sizeFrom(Math.min(BUTTON_MAX_WIDTH, (panel.w - 2 * PANEL_MARGIN - gap) / 2), options.buttonW);
  const bottom = panel.y + panel.h;
  const buttonTop =
    typeof options.buttonBottom === "number" ? bottom - options.buttonBottom - buttonH : bottom - PANEL_MARGIN - buttonH - BUTTON_LIFT;
  const messageTop = typeof options.messageY === "number" ? panel.y + options.messageY : (panel.y + buttonTop) / 2 - MESSAGE_LINE;
  // A long message grows around its middle as far as the panel's edge and the buttons allow, then shrinks.
  const messageMiddle = messageTop + MESSAGE_HEIGHT / 2;
  const room = Math.min(messageMiddle - panel.y - PANEL_MARGIN / 2, buttonTop - PANEL_MARGIN / 2 - messageMiddle);
  layout.pieces.push({
    key: "message",
    rect: { x: panel.x + PANEL_MARGIN, y: messageTop, w: panel.w - 2 * PANEL_MARGIN, h: MESSAGE_HEIGHT },
    look: "title",
    text: message,
    center: true,
    size: options.messageSize,
    fitHeight: Math.max(MESSAGE_HEIGHT, 2 * room),
  });

  const middle = panel.x + panel.w / 2;
  const yes = { x: middle - gap / 2 - buttonW, y: buttonTop, w: buttonW, h: buttonH };
  const no = { x: middle + gap / 2, y: buttonTop, w: buttonW, h: buttonH };
  pushButton(layout, "yes", yes, { look: "buttonOn", text: options.yesLabel ?? "はい", size: labelSize }, { do: "confirmYes" });
  pushButton(layout, "no", no, { look: "button", text: options.noLabel ?? "いいえ", size: labelSize }, { do: "close" });
  return layout;
}
