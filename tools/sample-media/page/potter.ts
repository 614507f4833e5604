// 親方: the body with a plain face area, and the four faces drawn over it. Both are drawn in the body's
// coordinates (the face picture is the square around the head), so the face's skin lands exactly on
// the body's and no seam shows.
import type { RandomSource } from "../../../engine/sim/random";
import { linear, radial } from "./gradient";
import { blob, clipped, ellipsePoints, fill, inkLine, stroke, type Ctx, type Point } from "./ink";
import type { Picture } from "./picture";
import { CLAY, COBALT, HAIR, INDIGO, INK, PAPER, SKIN } from "./palette";

const HEAD = { cx: 210, cy: 112, rx: 70, ry: 84 };
/** Where the 180 × 180 face picture sits on the body: centred on the head, as the scenes place it. */
const FACE_ORIGIN = { x: 120, y: 20 };
/** The lower edge of the headband in its middle; the face pictures paint skin only below its lowest point. */
const BROW_LINE = 66;
const FACE_SKIN_TOP = 78;

function headPath(random: RandomSource, inset = 0): Path2D {
  const points = ellipsePoints(HEAD.cx, HEAD.cy, HEAD.rx - inset, HEAD.ry - inset, 28).map((point) =>
    // A squarer jaw than an ellipse: pull the lower sides out a little.
    point.y > HEAD.cy + 20 ? { x: HEAD.cx + (point.x - HEAD.cx) * 1.04, y: point.y } : point,
  );
  return blob(points, random, inset > 0 ? 0 : 1);
}

function skinFill(ctx: Ctx): CanvasPattern {
  return radial(ctx, HEAD.cx - 18, HEAD.cy - 10, 10, 110, [[0, SKIN.light], [0.7, SKIN.base], [1, SKIN.shadow]]);
}

function drawBody(ctx: Ctx, random: RandomSource): void {
  // Jacket: shoulders, sleeves hanging to the waist, the crossed collar of a work jacket.
  const jacket = blob([
    { x: 150, y: 206 }, { x: 270, y: 206 }, { x: 352, y: 236 }, { x: 392, y: 300 }, { x: 408, y: 420 }, { x: 414, y: 500 },
    { x: 6, y: 500 }, { x: 12, y: 420 }, { x: 28, y: 300 }, { x: 68, y: 236 },
  ], random, 2);
  fill(ctx, jacket, linear(ctx, 0, 0, 420, 0, [[0, INDIGO.dark], [0.3, INDIGO.light], [0.7, INDIGO.base], [1, INDIGO.dark]]));
  clipped(ctx, jacket, () => {
    // Sleeve seams and the clay the sleeves have collected.
    for (const x of [96, 324]) inkLine(ctx, stroke([{ x, y: 250 }, { x: x + (x < 210 ? -8 : 8), y: 380 }, { x: x + (x < 210 ? -4 : 4), y: 500 }], random, 2), 2.5, INDIGO.dark);
    for (let i = 0; i < 9; i++) {
      const left = i % 2 === 0;
      const x = left ? 20 + random() * 70 : 330 + random() * 70;
      const y = 380 + random() * 110;
      const smear = blob(ellipsePoints(x, y, 8 + random() * 14, 5 + random() * 7, 10), random, 3);
      fill(ctx, smear, i % 3 === 0 ? CLAY.light : CLAY.base, 0.75);
    }
    const undershirt = blob([{ x: 172, y: 204 }, { x: 248, y: 204 }, { x: 210, y: 330 }], random, 1);
    fill(ctx, undershirt, linear(ctx, 0, 204, 0, 330, [[0, "#d9d4ca"], [1, "#b9b2a6"]]));
    const collarLeft = blob([{ x: 150, y: 200 }, { x: 176, y: 200 }, { x: 238, y: 350 }, { x: 214, y: 372 }], random, 1);
    const collarRight = blob([{ x: 244, y: 200 }, { x: 270, y: 200 }, { x: 214, y: 372 }, { x: 188, y: 340 }], random, 1);
    for (const collar of [collarLeft, collarRight]) {
      fill(ctx, collar, INDIGO.light);
      inkLine(ctx, collar, 2.5);
    }
    // The jacket's tie at the waist.
    inkLine(ctx, stroke([{ x: 214, y: 372 }, { x: 236, y: 420 }, { x: 226, y: 470 }], random, 2), 5, INDIGO.dark);
  });
  inkLine(ctx, jacket, 4);
  const neck = blob([{ x: 178, y: 170 }, { x: 242, y: 170 }, { x: 248, y: 214 }, { x: 172, y: 214 }], random, 1);
  fill(ctx, neck, linear(ctx, 0, 170, 0, 214, [[0, SKIN.shadow], [1, SKIN.base]]));
  inkLine(ctx, neck, 3);
  for (const side of [-1, 1]) {
    const ear = blob(ellipsePoints(HEAD.cx + side * (HEAD.rx - 2), HEAD.cy + 10, 15, 24, 14), random, 1);
    fill(ctx, ear, SKIN.base);
    inkLine(ctx, ear, 3);
  }
  const head = headPath(random);
  fill(ctx, head, skinFill(ctx));
  // Grey hair at the temples and behind the ears.
  for (const side of [-1, 1]) {
    const tuft = blob([
      { x: HEAD.cx + side * 48, y: 56 }, { x: HEAD.cx + side * 74, y: 64 }, { x: HEAD.cx + side * 78, y: 96 },
      { x: HEAD.cx + side * 70, y: 118 }, { x: HEAD.cx + side * 60, y: 90 },
    ], random, 1.5);
    fill(ctx, tuft, linear(ctx, 0, 56, 0, 118, [[0, HAIR.light], [1, HAIR.base]]));
    inkLine(ctx, tuft, 2.5);
  }
  inkLine(ctx, head, 3.5);
  // The towel headband, knotted at the right, over the forehead.
  const band = blob([
    { x: HEAD.cx - 74, y: 58 }, { x: HEAD.cx - 40, y: 34 }, { x: HEAD.cx, y: 28 }, { x: HEAD.cx + 40, y: 34 }, { x: HEAD.cx + 74, y: 58 },
    { x: HEAD.cx + 72, y: 76 }, { x: HEAD.cx + 30, y: BROW_LINE - 4 }, { x: HEAD.cx, y: BROW_LINE - 2 }, { x: HEAD.cx - 30, y: BROW_LINE - 4 }, { x: HEAD.cx - 72, y: 76 },
  ], random, 1);
  fill(ctx, band, linear(ctx, 0, 28, 0, 76, [[0, PAPER.light], [1, PAPER.dark]]));
  clipped(ctx, band, () => {
    for (const offset of [42, 54]) inkLine(ctx, stroke([{ x: HEAD.cx - 80, y: offset + 14 }, { x: HEAD.cx, y: offset - 2 }, { x: HEAD.cx + 80, y: offset + 14 }], random, 1), 3, COBALT.light);
  });
  inkLine(ctx, band, 3);
  for (const tail of [[{ x: 284, y: 66 }, { x: 312, y: 84 }, { x: 322, y: 112 }], [{ x: 284, y: 66 }, { x: 318, y: 62 }, { x: 340, y: 80 }]] as Point[][]) {
    const knotTail = blob([...tail, ...tail.map((point) => ({ x: point.x - 8, y: point.y + 10 })).reverse()], random, 1);
    fill(ctx, knotTail, PAPER.base);
    inkLine(ctx, knotTail, 2.5);
  }
  const knot = blob(ellipsePoints(284, 66, 13, 11, 12), random, 1);
  fill(ctx, knot, PAPER.base);
  inkLine(ctx, knot, 2.5);
}

type Expression = "calm" | "smile" | "troubled" | "surprised";

function brow(ctx: Ctx, random: RandomSource, points: Point[]): void {
  inkLine(ctx, stroke(points, random, 0.5), 7, HAIR.dark);
  inkLine(ctx, stroke(points, random, 0.5), 4, HAIR.light);
}

function drawFace(expression: Expression): (ctx: Ctx, random: RandomSource) => void {
  return (ctx, random) => {
    ctx.translate(-FACE_ORIGIN.x, -FACE_ORIGIN.y);
    const below = new Path2D();
    below.rect(0, FACE_SKIN_TOP, 420, 300);
    const face = headPath(random, 3);
    clipped(ctx, below, () => fill(ctx, face, skinFill(ctx)));
    const eyeY = 118;
    const eyes = [HEAD.cx - 28, HEAD.cx + 28];
    const cheeks = (alpha: number): void => {
      for (const x of eyes) {
        const cheek = new Path2D();
        cheek.ellipse(x + (x < HEAD.cx ? -8 : 8), 146, 15, 9, 0, 0, Math.PI * 2);
        fill(ctx, cheek, radial(ctx, x + (x < HEAD.cx ? -8 : 8), 146, 0, 16, [[0, SKIN.blush], [1, "rgba(214,110,90,0)"]]), alpha);
      }
    };
    // Age lines beside the eyes and from the nose to the mouth.
    for (const side of [-1, 1]) {
      ctx.save();
      ctx.globalAlpha = 0.4;
      inkLine(ctx, stroke([{ x: HEAD.cx + side * 50, y: eyeY - 4 }, { x: HEAD.cx + side * 58, y: eyeY + 2 }], random, 0.3), 1.6);
      ctx.globalAlpha = 0.3;
      inkLine(ctx, stroke([{ x: HEAD.cx + side * 18, y: 146 }, { x: HEAD.cx + side * 26, y: 156 }, { x: HEAD.cx + side * 28, y: 163 }], random, 0.4), 1.6);
      ctx.restore();
    }
    inkLine(ctx, stroke([{ x: HEAD.cx - 4, y: 126 }, { x: HEAD.cx - 8, y: 142 }, { x: HEAD.cx + 2, y: 146 }], random, 0.4), 2.4);
    switch (expression) {
      case "calm":
        cheeks(0.6);
        for (const x of eyes) {
          brow(ctx, random, [{ x: x - 16, y: 100 }, { x, y: 94 }, { x: x + 16, y: 99 }]);
          const eye = new Path2D();
          eye.ellipse(x, eyeY, 5, 6, 0, 0, Math.PI * 2);
          fill(ctx, eye, INK);
          inkLine(ctx, stroke([{ x: x - 10, y: eyeY - 6 }, { x, y: eyeY - 9 }, { x: x + 10, y: eyeY - 6 }], random, 0.3), 2);
        }
        inkLine(ctx, stroke([{ x: HEAD.cx - 16, y: 166 }, { x: HEAD.cx, y: 170 }, { x: HEAD.cx + 16, y: 165 }], random, 0.4), 3);
        break;
      case "smile": {
        cheeks(1);
        for (const x of eyes) {
          brow(ctx, random, [{ x: x - 16, y: 96 }, { x, y: 89 }, { x: x + 16, y: 95 }]);
          inkLine(ctx, stroke([{ x: x - 11, y: eyeY + 3 }, { x, y: eyeY - 6 }, { x: x + 11, y: eyeY + 3 }], random, 0.3), 3.5);
        }
        const mouth = new Path2D();
        mouth.moveTo(HEAD.cx - 22, 160);
        mouth.quadraticCurveTo(HEAD.cx, 164, HEAD.cx + 22, 160);
        mouth.quadraticCurveTo(HEAD.cx + 14, 186, HEAD.cx, 186);
        mouth.quadraticCurveTo(HEAD.cx - 14, 186, HEAD.cx - 22, 160);
        fill(ctx, mouth, "#8c3a2e");
        clipped(ctx, mouth, () => {
          const tongue = new Path2D();
          tongue.ellipse(HEAD.cx, 188, 12, 9, 0, 0, Math.PI * 2);
          fill(ctx, tongue, "#d8766a");
        });
        inkLine(ctx, mouth, 2.8);
        break;
      }
      case "troubled":
        cheeks(0.4);
        for (const x of eyes) {
          const inner = x < HEAD.cx ? 1 : -1;
          brow(ctx, random, [{ x: x - inner * 16, y: 102 }, { x: x + inner * 2, y: 98 }, { x: x + inner * 14, y: 90 }]);
          const eye = new Path2D();
          eye.ellipse(x, eyeY + 1, 4.5, 5, 0, 0, Math.PI * 2);
          fill(ctx, eye, INK);
          inkLine(ctx, stroke([{ x: x - 9, y: eyeY + 10 }, { x, y: eyeY + 12 }, { x: x + 9, y: eyeY + 10 }], random, 0.3), 1.6);
        }
        inkLine(ctx, stroke([{ x: HEAD.cx - 18, y: 170 }, { x: HEAD.cx - 8, y: 165 }, { x: HEAD.cx + 4, y: 168 }, { x: HEAD.cx + 18, y: 164 }], random, 0.4), 3);
        {
          const drop = new Path2D();
          drop.moveTo(HEAD.cx + 58, 78);
          drop.quadraticCurveTo(HEAD.cx + 68, 96, HEAD.cx + 58, 100);
          drop.quadraticCurveTo(HEAD.cx + 48, 96, HEAD.cx + 58, 78);
          fill(ctx, drop, "rgba(200,225,245,0.95)");
          inkLine(ctx, drop, 2, COBALT.base);
        }
        break;
      case "surprised": {
        cheeks(0.5);
        for (const x of eyes) {
          brow(ctx, random, [{ x: x - 16, y: 90 }, { x, y: 80 }, { x: x + 16, y: 88 }]);
          const white = new Path2D();
          white.ellipse(x, eyeY, 11, 12, 0, 0, Math.PI * 2);
          fill(ctx, white, "#fbf8f2");
          inkLine(ctx, white, 2.4);
          const pupil = new Path2D();
          pupil.ellipse(x, eyeY + 1, 4.5, 5, 0, 0, Math.PI * 2);
          fill(ctx, pupil, INK);
        }
        const mouth = new Path2D();
        mouth.ellipse(HEAD.cx, 172, 11, 14, 0, 0, Math.PI * 2);
        fill(ctx, mouth, "#8c3a2e");
        inkLine(ctx, mouth, 2.8);
        break;
      }
    }
  };
}

export const potterPictures: Picture[] = [
  { id: "common/potter_body", w: 420, h: 500, draw: drawBody },
  ...(["calm", "smile", "troubled", "surprised"] as const).map((expression, i) => ({ id: `common/potter_face_${i}`, w: 180, h: 180, draw: drawFace(expression) })),
];
