import type { Rect } from "../../content/types";
import type { Rgb } from "../drawing/parseHexColor";
import { dotAt, edgeQuads, type MarkQuad } from "./markQuad";
import type { SurfaceCircle } from "./selectionRect";

const MARK: Rgb = [0.27, 0.74, 0.78];
const HANDLE: Rgb = [0.85, 0.95, 0.96];
const EDGE = 2;
const DOT = 2.5;
const MIN_DOTS = 48;
const HANDLE_SIZE = 7;

/** The studio's selection: a dotted circle for a circle hotspot, else a frame; handles at the corners. */
export function selectionMarks(rect: Rect, circle: SurfaceCircle | null): MarkQuad[] {
  const marks: MarkQuad[] = [];
  if (circle) {
    const count = Math.max(MIN_DOTS, Math.round(1.2 * circle.r));
    for (let i = 0; i < count; i++) {
      const angle = (2 * Math.PI * i) / count;
      marks.push(dotAt(circle.cx + circle.r * Math.cos(angle), circle.cy + circle.r * Math.sin(angle), DOT, MARK, 1, "normal"));
    }
  } else {
    marks.push(...edgeQuads(rect.x, rect.y, rect.w, rect.h, EDGE, MARK, 1, "normal"));
  }
  for (const [x, y] of [
    [rect.x, rect.y],
    [rect.x + rect.w, rect.y],
    [rect.x, rect.y + rect.h],
    [rect.x + rect.w, rect.y + rect.h],
  ] as const) {
    marks.push(dotAt(x, y, HANDLE_SIZE, HANDLE, 1, "normal"));
  }
  return marks;
}
