// The nine-slice speech bubble: cream paper with a dark brown outline along the outer edge of every
// piece, so stretched edges meet the corners exactly, and four tails whose open side continues the
// bubble's fill (the engine covers the bubble's outline under a tail with a strip of the centre).
import type { Ctx } from "./ink";
import type { Picture } from "./picture";
import { INK, PAPER } from "./palette";

const SIZE = 28;
const LINE = 3.5;
const TAIL_W = 40;
const TAIL_H = 36;
const FILL = PAPER.light;

type Corner = "tl" | "tr" | "bl" | "br";
type Edge = "top" | "bottom" | "left" | "right";
type Side = "down" | "up" | "left" | "right";

function drawCorner(corner: Corner): (ctx: Ctx) => void {
  return (ctx) => {
    // Every corner is the top-left one turned over, so the four are exact mirror images.
    ctx.translate(corner.endsWith("r") ? SIZE : 0, corner.startsWith("b") ? SIZE : 0);
    ctx.scale(corner.endsWith("r") ? -1 : 1, corner.startsWith("b") ? -1 : 1);
    for (const [radius, color] of [[SIZE, INK], [SIZE - LINE, FILL]] as const) {
      ctx.beginPath();
      ctx.moveTo(SIZE, SIZE);
      ctx.arc(SIZE, SIZE, radius, Math.PI, Math.PI * 1.5);
      ctx.closePath();
      ctx.fillStyle = color;
      ctx.fill();
    }
  };
}

function drawEdge(edge: Edge): (ctx: Ctx) => void {
  return (ctx) => {
    ctx.fillStyle = FILL;
    ctx.fillRect(0, 0, SIZE, SIZE);
    ctx.fillStyle = INK;
    switch (edge) {
      case "top": ctx.fillRect(0, 0, SIZE, LINE); break;
      case "bottom": ctx.fillRect(0, SIZE - LINE, SIZE, LINE); break;
      case "left": ctx.fillRect(0, 0, LINE, SIZE); break;
      case "right": ctx.fillRect(SIZE - LINE, 0, LINE, SIZE); break;
    }
  };
}

/** The downward tail in its own frame: open along y = 0, its tip leaning right, towards the speaker. */
function tailShape(inset: number): Path2D {
  const path = new Path2D();
  path.moveTo(inset, -2);
  path.lineTo(inset, 0);
  path.quadraticCurveTo(12 + inset * 0.5, 18 - inset * 0.4, 31 - inset * 0.4, TAIL_H - 1 - inset * 1.9);
  path.quadraticCurveTo(29 - inset * 0.9, 14, TAIL_W - inset, 0);
  path.lineTo(TAIL_W - inset, -2);
  path.closePath();
  return path;
}

function drawTail(side: Side): (ctx: Ctx) => void {
  return (ctx) => {
    switch (side) {
      case "down": break;
      case "up": ctx.setTransform(1, 0, 0, -1, 0, TAIL_H); break;
      // Sideways tails map the tail's width onto y and its depth onto x, open towards the bubble.
      case "left": ctx.setTransform(0, 1, -1, 0, TAIL_H, 0); break;
      case "right": ctx.setTransform(0, 1, 1, 0, 0, 0); break;
    }
    ctx.fillStyle = INK;
    ctx.fill(tailShape(0));
    ctx.fillStyle = FILL;
    ctx.fill(tailShape(LINE));
  };
}

export const bubblePictures: Picture[] = [
  ...(["tl", "tr", "bl", "br"] as const).map((corner) => ({ id: `common/bubble_${corner}`, w: SIZE, h: SIZE, draw: drawCorner(corner) })),
  ...(["top", "bottom", "left", "right"] as const).map((edge) => ({ id: `common/bubble_${edge}`, w: SIZE, h: SIZE, draw: drawEdge(edge) })),
  {
    id: "common/bubble_center",
    w: SIZE,
    h: SIZE,
    draw: (ctx) => {
      ctx.fillStyle = FILL;
      ctx.fillRect(0, 0, SIZE, SIZE);
    },
  },
  ...(["down", "up"] as const).map((side) => ({ id: `common/bubble_tail_${side}`, w: TAIL_W, h: TAIL_H, draw: drawTail(side) })),
  ...(["left", "right"] as const).map((side) => ({ id: `common/bubble_tail_${side}`, w: TAIL_H, h: TAIL_W, draw: drawTail(side) })),
];
