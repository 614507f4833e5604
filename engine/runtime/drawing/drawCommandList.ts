import type { Size } from "../../content/types";
import type { FrameCaches, FrameView } from "./FrameView";
import type { Painter } from "./Painter";
import type { Rgb } from "./parseHexColor";

const PANEL: Rgb = [0.1, 0.16, 0.17];
const PANEL_ALPHA = 0.94;
const ROW: Rgb = [0.14, 0.26, 0.28];
const ROW_HOVERED: Rgb = [0.2, 0.42, 0.45];
// Virtual pixels, scaled with the screen like everything else the game lays out; the label's size and
// wrap width too, so that the list looks the same on every surface.
const PADDING = 8;
const ROW_HEIGHT = 46;
const WIDTH = 420;
const RIGHT_GAP = 24;
const BOTTOM_GAP = 120;
const LABEL_SIZE = 22;
const LABEL_WRAP = 380;
const ROW_INSET_Y = 2;

/**
 * The open command list in the lower right. The rows' rectangles are recorded for the next presses, so
 * what is pressed is what was drawn; a closed or empty list leaves none.
 */
export function drawCommandList(engine: FrameView & FrameCaches, painter: Painter, viewport: Size): void {
  const commands = engine.commandsOpen ? engine.availableCommands() : [];
  if (commands.length === 0) {
    engine.commandRects = [];
    return;
  }
  const fit = engine.screenFit(viewport);
  const s = fit.scale;
  const pad = PADDING * s;
  const rowH = ROW_HEIGHT * s;
  const w = WIDTH * s;
  const h = commands.length * rowH + 2 * pad;
  const x = fit.padX + fit.vw - RIGHT_GAP * s - w;
  const y = fit.padY + fit.vh - BOTTOM_GAP * s - h;
  painter.fill(x, y, w, h, PANEL, PANEL_ALPHA);
  engine.commandRects = commands.map(({ command, label }, i) => {
    const rowY = y + pad + i * rowH;
    const hovered = engine.hoverCommand === command.id;
    painter.fill(x + pad, rowY + ROW_INSET_Y, w - 2 * pad, rowH - 2 * ROW_INSET_Y, hovered ? ROW_HOVERED : ROW);
    const text = engine.text.get(label, {
      size: LABEL_SIZE,
      color: command.essential === true ? "#bff0f4" : "#dfeaea",
      strokeWidth: 0,
      maxWidth: LABEL_WRAP,
    });
    painter.text(text, x + 2 * pad, rowY + (rowH - text.h * s) / 2, s);
    return { commandId: command.id, rect: { x, y: rowY, w, h: rowH } };
  });
}
