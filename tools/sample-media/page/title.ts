// The title scene: the workshop at dusk, softly out of focus, and the lettered logo.
import type { RandomSource } from "../../../engine/sim/random";
import { edgeShade, linear, radial } from "./gradient";
import { between } from "../between";
import { blob, clipped, ellipsePoints, fill, inkLine, polygonPath, roundRect, stroke, type Ctx } from "./ink";
import { LETTERING_FAMILY, LOGO_TEXT } from "./lettering";
import type { Picture } from "./picture";
import { CLAY, COBALT, INK, IRON, SEAL, WOOD } from "./palette";

const BLUR_MARGIN = 24;

function drawShelf(ctx: Ctx, random: RandomSource, x: number, y: number, w: number): void {
  for (let px = x + 30; px < x + w - 40; px += between(random, 70, 110)) {
    const potW = between(random, 24, 42);
    const potH = between(random, 44, 96);
    const pot = blob([
      { x: px - potW * 0.55, y }, { x: px - potW, y: y - potH * 0.45 }, { x: px - potW * 0.45, y: y - potH * 0.9 },
      { x: px - potW * 0.5, y: y - potH }, { x: px + potW * 0.5, y: y - potH }, { x: px + potW * 0.45, y: y - potH * 0.9 },
      { x: px + potW, y: y - potH * 0.45 }, { x: px + potW * 0.55, y },
    ], random, 2);
    fill(ctx, pot, linear(ctx, px - potW, 0, px + potW, 0, [[0, "#c9a98e"], [0.4, CLAY.light], [1, CLAY.deep]]));
    inkLine(ctx, pot, 3);
  }
  const board = roundRect(x, y, w, 20, 4);
  fill(ctx, board, linear(ctx, 0, y, 0, y + 20, [[0, WOOD.light], [1, WOOD.dark]]));
  inkLine(ctx, board, 3);
}

function drawWorkshop(ctx: Ctx, random: RandomSource): void {
  const w = 1920 + BLUR_MARGIN * 2;
  const h = 1080 + BLUR_MARGIN * 2;
  fill(ctx, roundRect(-BLUR_MARGIN, -BLUR_MARGIN, w, h, 0), linear(ctx, 0, 0, 0, 880, [[0, "#24191a"], [1, "#4a3428"]]));
  // A window at the right with the last of the evening sky.
  const window = roundRect(1260, 110, 420, 340, 6);
  fill(ctx, window, linear(ctx, 0, 110, 0, 450, [[0, "#3b3560"], [0.45, "#b4607a"], [0.8, "#f0a060"], [1, "#ffd28a"]]));
  clipped(ctx, window, () => {
    const hills = polygonPath([{ x: 1260, y: 450 }, { x: 1260, y: 390 }, { x: 1380, y: 360 }, { x: 1500, y: 384 }, { x: 1600, y: 350 }, { x: 1680, y: 372 }, { x: 1680, y: 450 }]);
    fill(ctx, hills, "#3a2c3c");
  });
  ctx.save();
  ctx.strokeStyle = "#2a1c14";
  ctx.lineWidth = 12;
  for (const x of [1400, 1540]) {
    ctx.beginPath();
    ctx.moveTo(x, 110);
    ctx.lineTo(x, 450);
    ctx.stroke();
  }
  ctx.beginPath();
  ctx.moveTo(1260, 280);
  ctx.lineTo(1680, 280);
  ctx.stroke();
  ctx.restore();
  inkLine(ctx, window, 14, "#2a1c14");
  // Shelves of drying pots along the left wall.
  for (const y of [330, 560, 790]) drawShelf(ctx, random, 40, y, 640);
  // The floor.
  fill(ctx, roundRect(-BLUR_MARGIN, 880, w, 300, 0), linear(ctx, 0, 880, 0, 1104, [[0, "#3a2818"], [1, "#20150e"]]));
  inkLine(ctx, stroke([{ x: -BLUR_MARGIN, y: 880 }, { x: 960, y: 882 }, { x: 1944, y: 879 }], random, 1), 4);
  // The wheel in the corner: its head, the frame and the kick wheel below.
  const frame = roundRect(90, 900, 420, 140, 12);
  fill(ctx, frame, WOOD.deep);
  inkLine(ctx, frame, 4);
  const kick = new Path2D();
  kick.ellipse(300, 1060, 200, 34, 0, 0, Math.PI * 2);
  fill(ctx, kick, IRON.dark);
  inkLine(ctx, kick, 4);
  const head = new Path2D();
  head.ellipse(300, 900, 170, 32, 0, 0, Math.PI * 2);
  fill(ctx, head, linear(ctx, 130, 0, 470, 0, [[0, IRON.base], [0.4, IRON.light], [1, IRON.dark]]));
  inkLine(ctx, head, 4);
  const lump = blob(ellipsePoints(300, 880, 70, 40, 14).filter((point) => point.y <= 894), random, 3);
  fill(ctx, lump, linear(ctx, 230, 0, 370, 0, [[0, CLAY.light], [1, CLAY.dark]]));
  inkLine(ctx, lump, 3);
  // The lamp over the middle of the room, and its warm light.
  inkLine(ctx, stroke([{ x: 960, y: -BLUR_MARGIN }, { x: 960, y: 40 }], random, 0), 4, "#1a120c");
  const shade = blob([{ x: 900, y: 78 }, { x: 940, y: 40 }, { x: 980, y: 40 }, { x: 1020, y: 78 }], random, 1);
  fill(ctx, shade, linear(ctx, 0, 40, 0, 78, [[0, "#5a3a22"], [1, "#8a5a30"]]));
  inkLine(ctx, shade, 3);
  // The lamp's pool of light; only its near glow is round, the rest falls off along the two axes.
  fill(ctx, roundRect(560, -BLUR_MARGIN, 800, 420, 0), radial(ctx, 960, 80, 0, 380, [[0, "rgba(255,214,150,0.5)"], [1, "rgba(255,190,120,0)"]], 0.6));
  fill(ctx, roundRect(-BLUR_MARGIN, -BLUR_MARGIN, w, h, 0), linear(ctx, 0, 0, 1920, 0, [[0, "rgba(255,190,120,0)"], [0.5, "rgba(255,190,120,0.14)"], [1, "rgba(255,190,120,0)"]]));
  edgeShade(ctx, 1920, 1080, "10, 6, 4", 0.55, 0.35);
}

function drawBackground(ctx: Ctx, random: RandomSource): void {
  // Drawn beyond the edges and then blurred, so the blur never pulls transparency in at the border.
  const sharp = new OffscreenCanvas(1920 + BLUR_MARGIN * 2, 1080 + BLUR_MARGIN * 2);
  const sharpCtx = sharp.getContext("2d", { willReadFrequently: true })!;
  sharpCtx.translate(BLUR_MARGIN, BLUR_MARGIN);
  drawWorkshop(sharpCtx, random);
  ctx.filter = "blur(5px)";
  ctx.drawImage(sharp, -BLUR_MARGIN, -BLUR_MARGIN);
  ctx.filter = "none";
}

function drawLogo(ctx: Ctx, random: RandomSource): void {
  const size = 150;
  ctx.font = `900 ${size}px ${LETTERING_FAMILY}`;
  ctx.textBaseline = "middle";
  const textW = ctx.measureText(LOGO_TEXT).width;
  const textX = 205;
  const baseY = 160;
  const scaleX = Math.min(1, (880 - textX) / textW);
  const lettering = new OffscreenCanvas(900, 300);
  const letterCtx = lettering.getContext("2d", { willReadFrequently: true })!;
  letterCtx.font = ctx.font;
  letterCtx.textBaseline = "middle";
  letterCtx.setTransform(scaleX, 0, -0.08, 1, textX + 12, baseY);
  // Several slightly shifted passes give the strokes the uneven edge of a loaded brush.
  letterCtx.fillStyle = "#f7ead0";
  for (let i = 0; i < 4; i++) {
    letterCtx.globalAlpha = i === 0 ? 1 : 0.45;
    letterCtx.fillText(LOGO_TEXT, between(random, -2, 2), between(random, -2, 2));
  }
  letterCtx.globalAlpha = 1;
  letterCtx.setTransform(1, 0, 0, 1, 0, 0);
  letterCtx.globalCompositeOperation = "source-atop";
  letterCtx.fillStyle = linear(letterCtx, 0, 70, 0, 250, [[0, "#fff6e2"], [1, "#e9c98e"]]);
  letterCtx.fillRect(0, 0, 900, 300);
  // Dry-brush streaks where the brush ran out of ink.
  letterCtx.globalCompositeOperation = "destination-out";
  for (let i = 0; i < 70; i++) {
    const x = between(random, textX, 880);
    const y = between(random, 80, 240);
    const length = between(random, 14, 44);
    letterCtx.strokeStyle = `rgba(0,0,0,${between(random, 0.35, 0.85).toFixed(2)})`;
    letterCtx.lineWidth = between(random, 1, 2.4);
    letterCtx.beginPath();
    letterCtx.moveTo(x, y);
    letterCtx.lineTo(x + length, y - length * 0.12);
    letterCtx.stroke();
  }
  // A dark soft edge and shadow under the cream keep it readable over the lamp light.
  ctx.save();
  ctx.filter = "blur(6px)";
  ctx.globalAlpha = 0.85;
  ctx.drawImage(tinted(lettering, "#1c120c"), 4, 8);
  ctx.filter = "blur(1.5px)";
  ctx.globalAlpha = 1;
  for (const [dx, dy] of [[-3, 0], [3, 0], [0, -3], [0, 3]]) ctx.drawImage(tinted(lettering, INK), dx!, dy!);
  ctx.restore();
  ctx.drawImage(lettering, 0, 0);
  drawPotMark(ctx, random);
}

/** The same shape in one flat colour. */
function tinted(source: OffscreenCanvas, color: string): OffscreenCanvas {
  const copy = new OffscreenCanvas(source.width, source.height);
  const copyCtx = copy.getContext("2d", { willReadFrequently: true })!;
  copyCtx.drawImage(source, 0, 0);
  copyCtx.globalCompositeOperation = "source-in";
  copyCtx.fillStyle = color;
  copyCtx.fillRect(0, 0, source.width, source.height);
  return copy;
}

/** A small cobalt-painted pot beside the lettering, with the red seal of the workshop. */
function drawPotMark(ctx: Ctx, random: RandomSource): void {
  const pot = blob([
    { x: 66, y: 240 }, { x: 40, y: 200 }, { x: 38, y: 150 }, { x: 62, y: 110 }, { x: 80, y: 96 }, { x: 70, y: 74 },
    { x: 140, y: 74 }, { x: 130, y: 96 }, { x: 148, y: 110 }, { x: 172, y: 150 }, { x: 170, y: 200 }, { x: 144, y: 240 },
  ], random, 1.2);
  ctx.save();
  ctx.shadowColor = "rgba(20,12,8,0.8)";
  ctx.shadowBlur = 10;
  ctx.shadowOffsetY = 5;
  fill(ctx, pot, linear(ctx, 38, 0, 172, 0, [[0, "#f6ecd8"], [0.4, "#efe2c8"], [1, "#c9b497"]]));
  ctx.restore();
  clipped(ctx, pot, () => {
    for (const [y, width] of [[128, 7], [206, 5]] as const) inkLine(ctx, stroke([{ x: 30, y }, { x: 105, y: y + 6 }, { x: 180, y }], random, 1), width, COBALT.base);
    inkLine(ctx, stroke([{ x: 50, y: 176 }, { x: 70, y: 160 }, { x: 90, y: 176 }, { x: 110, y: 160 }, { x: 130, y: 176 }, { x: 150, y: 160 }, { x: 170, y: 176 }], random, 1.5), 4, COBALT.light);
  });
  inkLine(ctx, pot, 4);
  const mouth = new Path2D();
  mouth.ellipse(105, 76, 35, 7, 0, 0, Math.PI * 2);
  fill(ctx, mouth, "#4a3226");
  const seal = roundRect(150, 206, 34, 34, 5);
  fill(ctx, seal, SEAL.base);
  inkLine(ctx, roundRect(156, 212, 22, 22, 3), 2, "#f7ead0");
}

export const titlePictures: Picture[] = [
  { id: "title/bg", w: 1920, h: 1080, opaque: true, draw: drawBackground },
  { id: "title/logo", w: 900, h: 300, draw: drawLogo },
];
