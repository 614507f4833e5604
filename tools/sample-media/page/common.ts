// Pictures every scene loads: the button plaques, the hint strip, the help paper, the dialog and
// confirmation panels and the icon beside a dialog's title.
import type { RandomSource } from "../../../engine/sim/random";
import { linear } from "./gradient";
import { between } from "../between";
import { blob, clipped, fill, inkLine, roundRect, stroke, type Ctx } from "./ink";
import type { Picture } from "./picture";
import { COBALT, INDIGO, PAPER, WOOD } from "./palette";

/** Wood grain: long, gently waving lines across a plank. */
function grain(ctx: Ctx, random: RandomSource, w: number, h: number, count: number, color: string): void {
  ctx.save();
  ctx.strokeStyle = color;
  ctx.lineWidth = 2;
  for (let i = 0; i < count; i++) {
    const y = ((i + 0.5) / count) * h + between(random, -3, 3);
    ctx.beginPath();
    ctx.moveTo(0, y);
    ctx.bezierCurveTo(w * 0.3, y + between(random, -6, 6), w * 0.7, y + between(random, -6, 6), w, y + between(random, -3, 3));
    ctx.stroke();
  }
  ctx.restore();
}

function drawButton(ctx: Ctx, random: RandomSource): void {
  const plaque = roundRect(4, 4, 272, 64, 18);
  fill(ctx, plaque, linear(ctx, 0, 4, 0, 68, [[0, WOOD.light], [0.55, WOOD.base], [1, WOOD.dark]]));
  clipped(ctx, plaque, () => grain(ctx, random, 280, 72, 4, "rgba(122, 81, 40, 0.16)"));
  inkLine(ctx, roundRect(10, 10, 260, 52, 13), 2, PAPER.light);
  inkLine(ctx, plaque, 3);
}

/** The dialogs' buttons carry light text: a dark walnut plaque, as the panels around them. */
function drawDarkButton(ctx: Ctx, random: RandomSource): void {
  const plaque = roundRect(4, 4, 272, 64, 18);
  fill(ctx, plaque, linear(ctx, 0, 4, 0, 68, [[0, WOOD.dark], [0.55, WOOD.deep], [1, INDIGO.dark]]));
  clipped(ctx, plaque, () => grain(ctx, random, 280, 72, 4, "rgba(40, 24, 12, 0.22)"));
  inkLine(ctx, roundRect(10, 10, 260, 52, 13), 2, "rgba(240, 201, 141, 0.55)");
  inkLine(ctx, plaque, 3);
}

function drawGuideFrame(ctx: Ctx): void {
  const strip = roundRect(2, 2, 956, 97, 48);
  fill(ctx, strip, "rgba(30, 20, 14, 0.62)");
  ctx.save();
  ctx.strokeStyle = "rgba(251, 245, 232, 0.35)";
  ctx.lineWidth = 2;
  ctx.stroke(roundRect(8, 8, 944, 85, 42));
  ctx.restore();
}

function drawHelpFrame(ctx: Ctx, random: RandomSource): void {
  const sheet = roundRect(0, 0, 1080, 810, 22);
  fill(ctx, sheet, linear(ctx, 0, 0, 0, 810, [[0, PAPER.light], [1, PAPER.base]]));
  // Washi: a scatter of long pale fibres and a few darker ones.
  clipped(ctx, sheet, () => {
    for (let i = 0; i < 90; i++) {
      const x = between(random, 0, 1080);
      const y = between(random, 0, 810);
      const angle = between(random, 0, Math.PI * 2);
      const length = between(random, 20, 70);
      const fibre = stroke([{ x, y }, { x: x + Math.cos(angle) * length * 0.5 + between(random, -6, 6), y: y + Math.sin(angle) * length * 0.5 }, { x: x + Math.cos(angle) * length, y: y + Math.sin(angle) * length }], random, 3);
      inkLine(ctx, fibre, 1.2, i % 6 === 0 ? "rgba(168,140,100,0.35)" : "rgba(255,255,255,0.7)");
    }
  });
  inkLine(ctx, roundRect(20, 20, 1040, 770, 12), 3, PAPER.edge);
  inkLine(ctx, roundRect(30, 30, 1020, 750, 8), 1.5, PAPER.edge);
  inkLine(ctx, sheet, 3);
}

/** The dialog and confirmation panels carry light text, so they are dark indigo inside a wooden rim. */
function drawPanel(w: number, h: number): (ctx: Ctx, random: RandomSource) => void {
  return (ctx, random) => {
    const rim = roundRect(2, 2, w - 4, h - 4, 26);
    fill(ctx, rim, linear(ctx, 0, 0, 0, h, [[0, WOOD.base], [1, WOOD.dark]]));
    clipped(ctx, rim, () => grain(ctx, random, w, h, Math.round(h / 24), "rgba(122, 81, 40, 0.2)"));
    const inside = roundRect(16, 16, w - 32, h - 32, 16);
    fill(ctx, inside, linear(ctx, 0, 16, 0, h - 16, [[0, INDIGO.base], [1, INDIGO.dark]]));
    inkLine(ctx, roundRect(24, 24, w - 48, h - 48, 10), 1.5, "rgba(240, 201, 141, 0.45)");
    inkLine(ctx, inside, 2.5);
    inkLine(ctx, rim, 3);
  };
}

/** A small cream pot with a cobalt band, shown at text height on both sides of a dialog's title. */
function drawTitleIcon(ctx: Ctx, random: RandomSource): void {
  const pot = blob([{ x: 22, y: 58 }, { x: 12, y: 40 }, { x: 16, y: 24 }, { x: 24, y: 14 }, { x: 20, y: 6 }, { x: 44, y: 6 }, { x: 40, y: 14 }, { x: 48, y: 24 }, { x: 52, y: 40 }, { x: 42, y: 58 }], random, 0.6);
  fill(ctx, pot, linear(ctx, 12, 0, 52, 0, [[0, PAPER.light], [1, PAPER.dark]]));
  clipped(ctx, pot, () => {
    inkLine(ctx, stroke([{ x: 8, y: 34 }, { x: 32, y: 38 }, { x: 56, y: 34 }], random, 0.5), 6, COBALT.base);
  });
  inkLine(ctx, pot, 3);
  const mouth = new Path2D();
  mouth.ellipse(32, 7, 11, 3, 0, 0, Math.PI * 2);
  fill(ctx, mouth, COBALT.dark);
}

export const commonPictures: Picture[] = [
  { id: "common/button", w: 280, h: 72, draw: drawButton },
  { id: "common/button_dark", w: 280, h: 72, draw: drawDarkButton },
  { id: "common/button_title_icon", w: 64, h: 64, draw: drawTitleIcon },
  { id: "common/guide_frame", w: 960, h: 101, draw: drawGuideFrame },
  { id: "common/help_frame", w: 1080, h: 810, draw: drawHelpFrame },
  // Natural sizes of the sample's settings dialog and of its confirmation panel.
  { id: "common/panel_dialog", w: 806, h: 916, draw: drawPanel(806, 916) },
  { id: "common/panel_confirm", w: 760, h: 216, draw: drawPanel(760, 216) },
];
