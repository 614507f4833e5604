// The wheel scene around the clay: the workshop corner, the wheel, the hands, the bucket, the backdrop of
// the cross-section view and the ruler window.
import type { RandomSource } from "../../../engine/sim/random";
import { between } from "../between";
import { edgeShade, linear, radial } from "./gradient";
import { drawHand } from "./hands";
import { blob, clipped, ellipsePoints, fill, inkLine, polygonPath, roundRect, stroke, type Ctx } from "./ink";
import type { Picture } from "./picture";
import { BAMBOO, CLAY, COBALT, INK, IRON, PAPER, SEAL, WALL, WOOD } from "./palette";

function drawWheel(ctx: Ctx, random: RandomSource): void {
  const cx = 380;
  // The splash tray, wood outside and clay slurry inside.
  const trayTop = new Path2D();
  trayTop.ellipse(cx, 122, 372, 98, 0, 0, Math.PI * 2);
  const trayWall = new Path2D();
  trayWall.ellipse(cx, 122, 372, 98, 0, 0, Math.PI);
  trayWall.lineTo(cx - 372, 122);
  trayWall.closePath();
  const trayOuter = new Path2D();
  trayOuter.moveTo(cx - 372, 122);
  trayOuter.ellipse(cx, 150, 372, 98, 0, Math.PI, 0, true);
  trayOuter.lineTo(cx + 372, 122);
  trayOuter.ellipse(cx, 122, 372, 98, 0, 0, Math.PI, true);
  fill(ctx, trayOuter, linear(ctx, 0, 150, 0, 250, [[0, WOOD.base], [1, WOOD.dark]]));
  fill(ctx, trayTop, linear(ctx, 0, 24, 0, 220, [[0, WOOD.dark], [1, WOOD.base]]));
  const slurry = new Path2D();
  slurry.ellipse(cx, 126, 350, 86, 0, 0, Math.PI * 2);
  fill(ctx, slurry, radial(ctx, cx, 110, 40, 360, [[0, CLAY.base], [1, CLAY.dark]]));
  for (let i = 0; i < 10; i++) {
    const angle = between(random, 0, Math.PI * 2);
    const splash = blob(ellipsePoints(cx + Math.cos(angle) * 300, 126 + Math.sin(angle) * 70, between(random, 8, 20), between(random, 4, 8), 8), random, 2);
    fill(ctx, splash, CLAY.light, 0.6);
  }
  inkLine(ctx, trayTop, 3);
  inkLine(ctx, trayOuter, 3.5);
  inkLine(ctx, slurry, 2);
  // The wheel head, iron grey with clay smeared on it.
  const headSide = new Path2D();
  headSide.moveTo(cx - 236, 40);
  headSide.ellipse(cx, 58, 236, 40, 0, Math.PI, 0, true);
  headSide.lineTo(cx + 236, 40);
  headSide.ellipse(cx, 40, 236, 40, 0, 0, Math.PI, true);
  fill(ctx, headSide, linear(ctx, cx - 236, 0, cx + 236, 0, [[0, IRON.base], [0.3, IRON.light], [1, IRON.dark]]));
  const head = new Path2D();
  head.ellipse(cx, 40, 236, 40, 0, 0, Math.PI * 2);
  fill(ctx, head, radial(ctx, cx - 60, 30, 10, 260, [[0, "#9a948e"], [1, IRON.base]]));
  clipped(ctx, head, () => {
    ctx.strokeStyle = "rgba(154,133,118,0.5)";
    for (let r = 40; r < 236; r += 34) {
      ctx.lineWidth = between(random, 3, 8);
      ctx.beginPath();
      ctx.ellipse(cx, 40, r, r * 0.17, 0, between(random, 0, 3), between(random, 3.5, 6.2));
      ctx.stroke();
    }
  });
  inkLine(ctx, head, 3);
  inkLine(ctx, headSide, 3.5);
}

function drawBucket(ctx: Ctx, random: RandomSource): void {
  const bodyPath = new Path2D();
  bodyPath.moveTo(28, 64);
  bodyPath.lineTo(44, 200);
  bodyPath.ellipse(120, 200, 76, 16, 0, Math.PI, 0, true);
  bodyPath.lineTo(212, 64);
  bodyPath.closePath();
  fill(ctx, bodyPath, linear(ctx, 28, 0, 212, 0, [[0, WOOD.base], [0.3, WOOD.light], [0.75, WOOD.base], [1, WOOD.dark]]));
  clipped(ctx, bodyPath, () => {
    ctx.strokeStyle = "rgba(122,81,40,0.45)";
    ctx.lineWidth = 2;
    for (let i = 1; i < 8; i++) {
      const t = i / 8;
      ctx.beginPath();
      ctx.moveTo(28 + 184 * t, 64);
      ctx.lineTo(44 + 152 * t, 215);
      ctx.stroke();
    }
    for (const [y, rx] of [[96, 90], [170, 80]] as const) {
      const hoop = new Path2D();
      hoop.ellipse(120, y, rx, 19, 0, 0, Math.PI);
      ctx.strokeStyle = BAMBOO.dark;
      ctx.lineWidth = 9;
      ctx.stroke(hoop);
      ctx.strokeStyle = BAMBOO.light;
      ctx.lineWidth = 3;
      ctx.stroke(hoop);
    }
  });
  inkLine(ctx, bodyPath, 3.5);
  const rim = new Path2D();
  rim.ellipse(120, 64, 92, 22, 0, 0, Math.PI * 2);
  fill(ctx, rim, WOOD.dark);
  const water = new Path2D();
  water.ellipse(120, 66, 82, 17, 0, 0, Math.PI * 2);
  fill(ctx, water, linear(ctx, 0, 50, 0, 84, [[0, "#4e6f8c"], [1, "#7fa2bb"]]));
  inkLine(ctx, stroke([{ x: 72, y: 62 }, { x: 100, y: 60 }, { x: 126, y: 62 }], random, 1), 2, "rgba(230,240,250,0.8)");
  inkLine(ctx, rim, 3);
  inkLine(ctx, water, 2);
  // The sponge hangs over the rim on the right.
  const sponge = blob([{ x: 150, y: 34 }, { x: 214, y: 40 }, { x: 220, y: 70 }, { x: 206, y: 92 }, { x: 176, y: 86 }, { x: 146, y: 62 }], random, 2);
  fill(ctx, sponge, linear(ctx, 150, 34, 210, 92, [[0, "#f2d77a"], [1, "#cfa94a"]]));
  clipped(ctx, sponge, () => {
    for (let i = 0; i < 22; i++) {
      const pore = new Path2D();
      pore.ellipse(between(random, 150, 218), between(random, 38, 90), between(random, 2, 4), between(random, 1.5, 3), 0, 0, Math.PI * 2);
      fill(ctx, pore, "rgba(150,110,40,0.5)");
    }
  });
  inkLine(ctx, sponge, 3);
}

function drawHands(forming: boolean): (ctx: Ctx, random: RandomSource) => void {
  return (ctx, random) => {
    if (forming) {
      drawHand(ctx, { x: 110, y: 120, angle: 0.22, mirrored: false, curl: 0.8 }, random);
      drawHand(ctx, { x: 412, y: 190, angle: Math.PI - 0.12, mirrored: true, curl: 0.8 }, random);
      for (const [x, y, dir] of [[150, 70, -1], [372, 150, 1]] as const) {
        for (let i = 0; i < 3; i++) {
          inkLine(ctx, stroke([{ x: x + dir * i * 10, y: y + i * 16 }, { x: x + dir * (i * 10 + 14), y: y + i * 16 - 6 }], random, 0.5), 2.5, COBALT.light);
        }
      }
    } else {
      drawHand(ctx, { x: 84, y: 180, angle: 0.05, mirrored: false, curl: 0.3 }, random);
      drawHand(ctx, { x: 436, y: 180, angle: Math.PI - 0.05, mirrored: true, curl: 0.3 }, random);
    }
  };
}

function drawRuler(ctx: Ctx, random: RandomSource): void {
  const body = blob([{ x: 34, y: 8 }, { x: 86, y: 8 }, { x: 88, y: 432 }, { x: 32, y: 432 }], random, 0.8);
  fill(ctx, body, linear(ctx, 32, 0, 88, 0, [[0, BAMBOO.dark], [0.3, BAMBOO.light], [0.7, BAMBOO.base], [1, BAMBOO.dark]]));
  clipped(ctx, body, () => {
    for (const y of [150, 320]) {
      fill(ctx, roundRect(30, y - 4, 60, 8, 3), "rgba(140,110,50,0.55)");
    }
    ctx.strokeStyle = INK;
    for (let mark = 0; mark <= 40; mark++) {
      const y = 420 - mark * 10;
      const long = mark % 10 === 0 ? 30 : mark % 5 === 0 ? 20 : 11;
      ctx.lineWidth = mark % 5 === 0 ? 2.4 : 1.4;
      ctx.beginPath();
      ctx.moveTo(34, y);
      ctx.lineTo(34 + long, y);
      ctx.stroke();
    }
  });
  inkLine(ctx, body, 3);
}

function drawRulerMark(ctx: Ctx, random: RandomSource): void {
  const arrow = blob([{ x: 8, y: 12 }, { x: 34, y: 2 }, { x: 32, y: 8 }, { x: 132, y: 8 }, { x: 132, y: 16 }, { x: 32, y: 16 }, { x: 34, y: 22 }], random, 0.4);
  fill(ctx, arrow, linear(ctx, 0, 2, 0, 22, [[0, "#e0604a"], [1, SEAL.dark]]));
  inkLine(ctx, arrow, 2);
}

function drawRulerFrame(ctx: Ctx, random: RandomSource): void {
  const outer = roundRect(3, 3, 234, 534, 20);
  fill(ctx, outer, linear(ctx, 0, 0, 240, 0, [[0, WOOD.dark], [0.15, WOOD.base], [0.85, WOOD.base], [1, WOOD.dark]]));
  clipped(ctx, outer, () => {
    ctx.strokeStyle = "rgba(122,81,40,0.3)";
    ctx.lineWidth = 2;
    for (let i = 0; i < 14; i++) {
      const x = between(random, 6, 234);
      ctx.beginPath();
      ctx.moveTo(x, 0);
      ctx.bezierCurveTo(x + between(random, -8, 8), 180, x + between(random, -8, 8), 360, x, 540);
      ctx.stroke();
    }
  });
  const inner = roundRect(20, 20, 200, 500, 10);
  fill(ctx, inner, linear(ctx, 0, 20, 0, 520, [[0, PAPER.light], [1, PAPER.base]]));
  inkLine(ctx, inner, 2.5);
  inkLine(ctx, outer, 3.5);
}

function drawBackground(ctx: Ctx, random: RandomSource): void {
  // Back wall: plaster above a wainscot, lit from the window off to the left.
  fill(ctx, roundRect(0, 0, 1920, 600, 0), linear(ctx, 0, 0, 1920, 0, [[0, "#857060"], [0.45, WALL.light], [1, WALL.dark]]));
  fill(ctx, roundRect(0, 0, 1920, 600, 0), linear(ctx, 0, 0, 0, 600, [[0, "rgba(30,20,14,0.35)"], [0.7, "rgba(30,20,14,0)"]]));
  fill(ctx, roundRect(0, 430, 1920, 170, 0), linear(ctx, 0, 430, 0, 600, [[0, WOOD.deep], [1, "#5b3c20"]]));
  ctx.strokeStyle = "rgba(40,26,14,0.5)";
  ctx.lineWidth = 3;
  for (let x = 0; x < 1920; x += 96) {
    ctx.beginPath();
    ctx.moveTo(x, 434);
    ctx.lineTo(x, 600);
    ctx.stroke();
  }
  inkLine(ctx, stroke([{ x: 0, y: 430 }, { x: 960, y: 431 }, { x: 1920, y: 429 }], random, 1), 4);
  // A shelf of drying pots high on the wall.
  fill(ctx, roundRect(60, 236, 640, 18, 4), WOOD.base);
  inkLine(ctx, roundRect(60, 236, 640, 18, 4), 3);
  for (let i = 0; i < 5; i++) {
    const x = 110 + i * 120 + between(random, -10, 10);
    const w = between(random, 34, 50);
    const h = between(random, 56, 90);
    const pot = blob([{ x: x - w * 0.6, y: 236 }, { x: x - w, y: 236 - h * 0.5 }, { x: x - w * 0.5, y: 236 - h }, { x: x + w * 0.5, y: 236 - h }, { x: x + w, y: 236 - h * 0.5 }, { x: x + w * 0.6, y: 236 }], random, 2);
    fill(ctx, pot, linear(ctx, x - w, 0, x + w, 0, [[0, CLAY.light], [1, CLAY.dark]]));
    inkLine(ctx, pot, 3);
  }
  // Tools hanging on the right wall: a wire and a rib.
  inkLine(ctx, stroke([{ x: 1430, y: 120 }, { x: 1420, y: 260 }, { x: 1440, y: 330 }], random, 3), 2.5, IRON.dark);
  const rib = blob(ellipsePoints(1500, 300, 34, 22, 14), random, 2);
  fill(ctx, rib, WOOD.base);
  inkLine(ctx, rib, 3);
  // The floor: clay-stained boards running towards the wall.
  const floor = polygonPath([{ x: 0, y: 600 }, { x: 1920, y: 600 }, { x: 1920, y: 1080 }, { x: 0, y: 1080 }]);
  fill(ctx, floor, linear(ctx, 0, 600, 0, 1080, [[0, "#5e4430"], [1, "#8a6845"]]));
  ctx.strokeStyle = "rgba(40,26,14,0.55)";
  ctx.lineWidth = 3;
  for (let i = -12; i <= 12; i++) {
    ctx.beginPath();
    ctx.moveTo(960 + i * 60, 600);
    ctx.lineTo(960 + i * 260, 1080);
    ctx.stroke();
  }
  for (let i = 0; i < 26; i++) {
    const x = 960 + between(random, -700, 700);
    const y = between(random, 650, 1060);
    const size = between(random, 10, 40) * (y / 900);
    const stain = blob(ellipsePoints(x, y, size * 1.8, size * 0.6, 10), random, size * 0.25);
    fill(ctx, stain, CLAY.base, 0.45);
  }
  inkLine(ctx, stroke([{ x: 0, y: 600 }, { x: 960, y: 601 }, { x: 1920, y: 599 }], random, 1), 4);
  // The corners sink into shadow.
  edgeShade(ctx, 1920, 1080, "10, 6, 4", 0.4);
}

function drawCutBackground(ctx: Ctx): void {
  fill(ctx, roundRect(0, 0, 1920, 1080, 0), linear(ctx, 0, 0, 0, 1080, [[0, "#2c303c"], [0.5, "#3a3f4e"], [1, "#23262f"]]));
  edgeShade(ctx, 1920, 1080, "12, 13, 18", 0.5, 0.4);
  ctx.strokeStyle = "rgba(159,179,220,0.08)";
  ctx.lineWidth = 2;
  for (let x = 0; x <= 1920; x += 60) {
    ctx.beginPath();
    ctx.moveTo(x, 0);
    ctx.lineTo(x, 1080);
    ctx.stroke();
  }
  for (let y = 40; y <= 1080; y += 60) {
    ctx.beginPath();
    ctx.moveTo(0, y);
    ctx.lineTo(1920, y);
    ctx.stroke();
  }
  // The wheel head in section, for the pot to stand on.
  const head = roundRect(700, 704, 520, 24, 6);
  fill(ctx, head, linear(ctx, 0, 704, 0, 728, [[0, IRON.light], [1, IRON.dark]]));
  inkLine(ctx, head, 3, "#12131a");
  const shaft = roundRect(940, 728, 40, 150, 4);
  fill(ctx, shaft, IRON.dark);
  inkLine(ctx, shaft, 3, "#12131a");
}

export const wheelPictures: Picture[] = [
  { id: "wheel/bg", w: 1920, h: 1080, opaque: true, draw: drawBackground },
  { id: "wheel/wheel", w: 760, h: 260, draw: drawWheel },
  { id: "wheel/hands_rest", w: 520, h: 360, draw: drawHands(false) },
  { id: "wheel/hands_form", w: 520, h: 360, draw: drawHands(true) },
  { id: "wheel/bucket", w: 240, h: 220, draw: drawBucket },
  { id: "wheel/cut_bg", w: 1920, h: 1080, opaque: true, draw: drawCutBackground },
  { id: "wheel/ruler_frame", w: 240, h: 540, draw: drawRulerFrame },
  { id: "wheel/ruler", w: 120, h: 440, draw: drawRuler },
  { id: "wheel/ruler_mark", w: 140, h: 24, draw: drawRulerMark },
];
