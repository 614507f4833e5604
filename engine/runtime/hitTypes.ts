import type { Button, Hotspot, Rect, Slider, WindowDoc } from "../content/types";
import type { Point } from "./layout/anchoredRect";

/** The window under a press, the point in its canvas, and at most one of its slider, button or hotspot. */
export interface Hit {
  window: WindowDoc;
  point: Point;
  slider?: Slider;
  button?: Button;
  hotspot?: Hotspot;
}

export interface CanvasPoint {
  windowId: string;
  x: number;
  y: number;
}

export interface SliderRef {
  window: WindowDoc;
  slider: Slider;
}

/** A row of the command list as drawn, in surface pixels. */
export interface CommandRow {
  commandId: string;
  rect: Rect;
}
