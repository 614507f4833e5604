// The paint scene: the table by the window, the banding wheel, the bisque pot and its pattern stages,
// the seal, the brushes, the paint dish and the seal block.
import type { RandomSource } from "../../../engine/sim/random";
import { edgeShade, linear, radial } from "./gradient";
import { between } from "../between";
import { blob, clipped, ellipsePoints, fill, inkLine, polygonPath, roundRect, stroke, type Ctx } from "./ink";
import { LETTERING_FAMILY, SEAL_TEXT } from "./lettering";
import { drawPaintedPotBody, drawPattern, type PatternInk, type PatternStage } from "./paintedPot";
import type { Picture } from "./picture";
import { BAMBOO, BISQUE, COBALT, INK, IRON, PAPER, PATTERN, SEAL, WALL, WOOD } from "./palette";

/**
 * The player's colour tint multiplies the pattern, so it is painted in a light, greyed cobalt: it reads
 * as blue paint untinted and takes any tint without turning muddy.
 */
export const PATTERN_INK: PatternInk = { sketch: PATTERN.faint, paint: PATTERN.base, wash: "#9fb0d6", dark: PATTERN.dark };

function drawTurntable(ctx: Ctx, random: RandomSource): void {
  const cx = 350;
  const foot = new Path2D();
  foot.ellipse(cx, 140, 150, 16, 0, 0, Math.PI * 2);
  fill(ctx, foot, linear(ctx, cx - 150, 0, cx + 150, 0, [[0, IRON.base], [0.4, IRON.light], [1, IRON.dark]]));
  inkLine(ctx, foot, 3);
  const pillar = roundRect(cx - 46, 48, 92, 92, 10);
  fill(ctx, pillar, linear(ctx, cx - 46, 0, cx + 46, 0, [[0, IRON.dark], [0.35, IRON.light], [1, IRON.dark]]));
  inkLine(ctx, pillar, 3);
  const rimSide = new Path2D();
  rimSide.moveTo(cx - 330, 24);
  rimSide.ellipse(cx, 40, 330, 22, 0, Math.PI, 0, true);
  rimSide.lineTo(cx + 330, 24);
  rimSide.ellipse(cx, 24, 330, 22, 0, 0, Math.PI, true);
  fill(ctx, rimSide, linear(ctx, cx - 330, 0, cx + 330, 0, [[0, WOOD.dark], [0.3, WOOD.base], [1, WOOD.deep]]));
  inkLine(ctx, rimSide, 3.5);
  const top = new Path2D();
  top.ellipse(cx, 24, 330, 22, 0, 0, Math.PI * 2);
  fill(ctx, top, radial(ctx, cx - 80, 20, 20, 340, [[0, WOOD.light], [1, WOOD.base]], 0.07));
  clipped(ctx, top, () => {
    ctx.strokeStyle = "rgba(122,81,40,0.3)";
    ctx.lineWidth = 2;
    for (let r = 60; r < 330; r += 48) {
      ctx.beginPath();
      ctx.ellipse(cx, 24, r, r * 0.067, 0, 0, Math.PI * 2);
      ctx.stroke();
    }
    for (let i = 0; i < 5; i++) {
      const drop = blob(ellipsePoints(cx + between(random, -280, 280), 24 + between(random, -12, 12), between(random, 5, 12), between(random, 2, 4), 8), random, 1);
      fill(ctx, drop, COBALT.base, 0.55);
    }
  });
  inkLine(ctx, top, 3);
}

function drawPot(ctx: Ctx, random: RandomSource): void {
  drawPaintedPotBody(ctx, BISQUE, random);
}

function drawPatternStage(stage: PatternStage): (ctx: Ctx) => void {
  return (ctx) => drawPattern(ctx, stage, PATTERN_INK);
}

function drawSignature(ctx: Ctx, random: RandomSource): void {
  // The scene centres this picture on the pot's right edge; the seal is drawn left of centre so that
  // it lands on the clay.
  ctx.translate(28, 42);
  ctx.rotate(-0.07);
  ctx.transform(1, 0.05, 0, 1, 0, 0);
  const seal = blob([{ x: -21, y: -22 }, { x: 22, y: -21 }, { x: 21, y: 22 }, { x: -22, y: 21 }], random, 1.2);
  fill(ctx, seal, SEAL.base, 0.92);
  ctx.globalCompositeOperation = "destination-out";
  inkLine(ctx, blob([{ x: -16, y: -17 }, { x: 17, y: -16 }, { x: 16, y: 17 }, { x: -17, y: 16 }], random, 0.8), 2.2, "#000000");
  ctx.font = `900 28px ${LETTERING_FAMILY}`;
  ctx.textAlign = "center";
  ctx.textBaseline = "middle";
  ctx.fillStyle = "#000000";
  ctx.fillText(SEAL_TEXT, 0, 1);
  // Where the seal did not take, the clay shows through in flecks.
  for (let i = 0; i < 12; i++) {
    const fleck = new Path2D();
    fleck.ellipse(between(random, -21, 21), between(random, -21, 21), between(random, 0.8, 2), between(random, 0.6, 1.4), between(random, 0, 3), 0, Math.PI * 2);
    ctx.fill(fleck);
  }
}

/** An upright brush in a 120 × 360 frame, tip down. */
export function drawBrush(thick: boolean): (ctx: Ctx, random: RandomSource) => void {
  return (ctx, random) => {
    const cx = 60;
    const half = thick ? 13 : 8;
    const handle = roundRect(cx - half, 8, half * 2, 246, half);
    fill(ctx, handle, linear(ctx, cx - half, 0, cx + half, 0, [[0, BAMBOO.dark], [0.35, BAMBOO.light], [1, BAMBOO.dark]]));
    clipped(ctx, handle, () => {
      for (const y of [70, 150]) fill(ctx, roundRect(cx - half, y, half * 2, 5, 2), "rgba(140,110,50,0.6)");
    });
    inkLine(ctx, handle, 3);
    const ferrule = roundRect(cx - half - 3, 236, half * 2 + 6, 24, 5);
    fill(ctx, ferrule, linear(ctx, cx - half, 0, cx + half, 0, [[0, WOOD.deep], [0.4, WOOD.dark], [1, WOOD.deep]]));
    inkLine(ctx, ferrule, 3);
    const width = thick ? 22 : 11;
    const tipY = thick ? 344 : 352;
    const head = blob(thick
      ? [{ x: cx - width, y: 258 }, { x: cx + width, y: 258 }, { x: cx + width + 4, y: 300 }, { x: cx + 10, y: tipY - 6 }, { x: cx, y: tipY }, { x: cx - 10, y: tipY - 6 }, { x: cx - width - 4, y: 300 }]
      : [{ x: cx - width, y: 258 }, { x: cx + width, y: 258 }, { x: cx + width + 2, y: 290 }, { x: cx + 3, y: tipY - 8 }, { x: cx, y: tipY }, { x: cx - 3, y: tipY - 8 }, { x: cx - width - 2, y: 290 }], random, 0.6);
    fill(ctx, head, linear(ctx, 0, 258, 0, tipY, [[0, "#efe6d2"], [0.45, "#d9cdb4"], [0.62, COBALT.light], [1, COBALT.dark]]));
    clipped(ctx, head, () => {
      for (let i = 0; i < (thick ? 9 : 5); i++) {
        const x = cx + between(random, -width, width);
        inkLine(ctx, stroke([{ x, y: 262 }, { x: x + (cx - x) * 0.5, y: 310 }, { x: cx + (x - cx) * 0.1, y: tipY }], random, 0.5), 1, "rgba(74,50,38,0.35)");
      }
    });
    inkLine(ctx, head, 3);
  };
}

function drawDish(dry: boolean): (ctx: Ctx, random: RandomSource) => void {
  return (ctx, random) => {
    const cx = 130;
    const footRing = new Path2D();
    footRing.ellipse(cx, 90, 76, 18, 0, 0, Math.PI * 2);
    fill(ctx, footRing, "#cfc8bc");
    inkLine(ctx, footRing, 3);
    const body = new Path2D();
    body.moveTo(cx - 122, 52);
    body.bezierCurveTo(cx - 110, 96, cx + 110, 96, cx + 122, 52);
    body.ellipse(cx, 52, 122, 40, 0, 0, Math.PI, true);
    fill(ctx, body, linear(ctx, 0, 52, 0, 96, [[0, PAPER.light], [1, "#d8d0c2"]]));
    inkLine(ctx, body, 3);
    const rim = new Path2D();
    rim.ellipse(cx, 52, 122, 40, 0, 0, Math.PI * 2);
    fill(ctx, rim, "#faf7f0");
    inkLine(ctx, rim, 3);
    const well = new Path2D();
    well.ellipse(cx, 55, 104, 32, 0, 0, Math.PI * 2);
    if (dry) {
      fill(ctx, well, linear(ctx, 0, 23, 0, 87, [[0, "#e2ddd3"], [1, "#f4f1ea"]]));
      clipped(ctx, well, () => {
        const dregs = blob(ellipsePoints(cx + 18, 66, 34, 9, 12), random, 3);
        fill(ctx, dregs, COBALT.base, 0.85);
        for (let i = 0; i < 6; i++) {
          const a = between(random, 0, Math.PI * 2);
          inkLine(ctx, stroke([{ x: cx + Math.cos(a) * 80, y: 55 + Math.sin(a) * 24 }, { x: cx + Math.cos(a + 0.3) * 88, y: 55 + Math.sin(a + 0.3) * 26 }], random, 1), 3, "rgba(47,79,158,0.5)");
        }
      });
    } else {
      fill(ctx, well, radial(ctx, cx - 20, 48, 5, 110, [[0, COBALT.light], [0.5, COBALT.base], [1, COBALT.dark]], 0.32));
      inkLine(ctx, stroke([{ x: cx - 60, y: 44 }, { x: cx - 30, y: 38 }, { x: cx + 4, y: 38 }], random, 1), 5, "rgba(255,255,255,0.55)");
    }
    inkLine(ctx, well, 2);
  };
}

function drawStamp(ctx: Ctx, random: RandomSource): void {
  const face = blob([{ x: 26, y: 76 }, { x: 76, y: 76 }, { x: 80, y: 90 }, { x: 22, y: 90 }], random, 0.5);
  fill(ctx, face, SEAL.base);
  inkLine(ctx, face, 2.5);
  const block = blob([{ x: 28, y: 40 }, { x: 74, y: 40 }, { x: 78, y: 80 }, { x: 24, y: 80 }], random, 0.6);
  fill(ctx, block, linear(ctx, 24, 0, 78, 0, [[0, WOOD.base], [0.35, WOOD.light], [1, WOOD.dark]]));
  inkLine(ctx, block, 3);
  const knob = blob([{ x: 40, y: 42 }, { x: 36, y: 24 }, { x: 42, y: 10 }, { x: 60, y: 10 }, { x: 66, y: 24 }, { x: 62, y: 42 }], random, 0.6);
  fill(ctx, knob, linear(ctx, 36, 0, 66, 0, [[0, WOOD.light], [1, WOOD.dark]]));
  inkLine(ctx, knob, 3);
  inkLine(ctx, stroke([{ x: 30, y: 58 }, { x: 50, y: 60 }, { x: 72, y: 57 }], random, 1), 1.6, "rgba(122,81,40,0.55)");
}

function drawBrushJar(ctx: Ctx, random: RandomSource, x: number, y: number, w: number, h: number, brushes: number): void {
  for (let i = 0; i < brushes; i++) {
    const bx = x + between(random, -w * 0.4, w * 0.4);
    const lean = between(random, -40, 40);
    const top = y - h - between(random, 90, 170);
    inkLine(ctx, stroke([{ x: bx, y: y - h * 0.5 }, { x: bx + lean, y: top }], random, 0), between(random, 9, 14), INK);
    inkLine(ctx, stroke([{ x: bx, y: y - h * 0.5 }, { x: bx + lean, y: top }], random, 0), between(random, 5, 9), BAMBOO.base);
  }
  const jar = blob([{ x: x - w * 0.5, y }, { x: x - w * 0.55, y: y - h * 0.8 }, { x: x - w * 0.42, y: y - h }, { x: x + w * 0.42, y: y - h }, { x: x + w * 0.55, y: y - h * 0.8 }, { x: x + w * 0.5, y }], random, 1.5);
  fill(ctx, jar, linear(ctx, x - w * 0.55, 0, x + w * 0.55, 0, [[0, "#6d7f93"], [0.35, "#9fb0c0"], [1, "#4a5868"]]));
  inkLine(ctx, jar, 3.5);
}

function drawBackground(ctx: Ctx, random: RandomSource): void {
  fill(ctx, roundRect(0, 0, 1920, 1080, 0), linear(ctx, 0, 0, 1920, 0, [[0, WALL.dark], [0.55, "#9a8470"], [1, WALL.base]]));
  // The window: paper screens with daylight behind, its light falling across the wall.
  const window = roundRect(1040, 70, 470, 400, 6);
  fill(ctx, window, linear(ctx, 0, 70, 0, 470, [[0, "#f6f1e3"], [1, "#e3dcc8"]]));
  ctx.save();
  ctx.strokeStyle = WOOD.deep;
  ctx.lineWidth = 6;
  for (let x = 1040 + 78; x < 1510; x += 78) {
    ctx.beginPath();
    ctx.moveTo(x, 70);
    ctx.lineTo(x, 470);
    ctx.stroke();
  }
  for (let y = 70 + 100; y < 470; y += 100) {
    ctx.beginPath();
    ctx.moveTo(1040, y);
    ctx.lineTo(1510, y);
    ctx.stroke();
  }
  ctx.restore();
  inkLine(ctx, window, 16, WOOD.deep);
  // Daylight from the window brightens the wall around it.
  fill(ctx, roundRect(0, 0, 1920, 760, 0), linear(ctx, 700, 0, 1920, 0, [[0, "rgba(255,244,214,0)"], [0.47, "rgba(255,244,214,0.3)"], [1, "rgba(255,244,214,0.05)"]]));
  // A shelf on the left with jars of brushes.
  const shelf = roundRect(60, 430, 520, 20, 4);
  drawBrushJar(ctx, random, 160, 430, 90, 110, 5);
  drawBrushJar(ctx, random, 330, 430, 70, 90, 4);
  const bottle = blob([{ x: 450, y: 430 }, { x: 440, y: 380 }, { x: 470, y: 350 }, { x: 474, y: 320 }, { x: 496, y: 320 }, { x: 500, y: 350 }, { x: 530, y: 380 }, { x: 520, y: 430 }], random, 1.5);
  fill(ctx, bottle, linear(ctx, 440, 0, 530, 0, [[0, COBALT.base], [0.4, COBALT.light], [1, COBALT.dark]]));
  inkLine(ctx, bottle, 3);
  fill(ctx, shelf, linear(ctx, 0, 430, 0, 450, [[0, WOOD.light], [1, WOOD.dark]]));
  inkLine(ctx, shelf, 3);
  // The table top runs across the lower third.
  const table = polygonPath([{ x: 0, y: 760 }, { x: 1920, y: 760 }, { x: 1920, y: 1080 }, { x: 0, y: 1080 }]);
  fill(ctx, table, linear(ctx, 0, 760, 0, 1080, [[0, WOOD.base], [1, WOOD.dark]]));
  clipped(ctx, table, () => {
    ctx.strokeStyle = "rgba(122,81,40,0.25)";
    ctx.lineWidth = 3;
    for (let i = 0; i < 9; i++) {
      const y = 780 + i * 34 + between(random, -6, 6);
      ctx.beginPath();
      ctx.moveTo(0, y);
      ctx.bezierCurveTo(600, y + between(random, -10, 10), 1300, y + between(random, -10, 10), 1920, y + between(random, -4, 4));
      ctx.stroke();
    }
    for (let i = 0; i < 6; i++) {
      const drip = blob(ellipsePoints(between(random, 100, 1800), between(random, 800, 1050), between(random, 6, 16), between(random, 3, 6), 8), random, 1.5);
      fill(ctx, drip, COBALT.base, 0.4);
    }
  });
  fill(ctx, roundRect(0, 750, 1920, 20, 0), linear(ctx, 0, 750, 0, 770, [[0, WOOD.light], [1, WOOD.base]]));
  inkLine(ctx, stroke([{ x: 0, y: 770 }, { x: 960, y: 771 }, { x: 1920, y: 769 }], random, 1), 4);
  inkLine(ctx, stroke([{ x: 0, y: 750 }, { x: 960, y: 751 }, { x: 1920, y: 749 }], random, 1), 3);
  edgeShade(ctx, 1920, 1080, "20, 12, 8", 0.4);
}

export const paintPictures: Picture[] = [
  { id: "paint/bg", w: 1920, h: 1080, opaque: true, draw: drawBackground },
  { id: "paint/turntable", w: 700, h: 160, draw: drawTurntable },
  { id: "paint/pot", w: 520, h: 560, draw: drawPot },
  ...([1, 2, 3] as const).map((stage) => ({ id: `paint/pattern_${stage}`, w: 520, h: 560, draw: drawPatternStage(stage) })),
  { id: "paint/signature", w: 80, h: 80, draw: drawSignature },
  { id: "paint/brush_thin", w: 120, h: 360, draw: drawBrush(false) },
  { id: "paint/brush_thick", w: 120, h: 360, draw: drawBrush(true) },
  { id: "paint/ink_dish", w: 260, h: 120, draw: drawDish(false) },
  { id: "paint/ink_dish_dry", w: 260, h: 120, draw: drawDish(true) },
  { id: "paint/stamp", w: 100, h: 100, draw: drawStamp },
];
