// The kiln scene: the kiln yard at night, the kiln front, the opened chamber, the firewood and the
// peephole.
import type { RandomSource } from "../../../engine/sim/random";
import { between } from "../between";
import { drawBricks } from "./bricks";
import { linear, radial } from "./gradient";
import { blob, clipped, ellipsePoints, fill, inkLine, polygonPath, roundRect, stroke, type Ctx } from "./ink";
import type { Picture } from "./picture";
import { BRICK, FIRE, IRON, NIGHT, WOOD } from "./palette";

/** An arch: straight sides from `bottom` up to the spring line, then a half ellipse over the top. */
export function archPath(left: number, right: number, top: number, spring: number, bottom: number): Path2D {
  const path = new Path2D();
  const cx = (left + right) / 2;
  path.moveTo(left, bottom);
  path.lineTo(left, spring);
  path.ellipse(cx, spring, (right - left) / 2, spring - top, 0, Math.PI, 0);
  path.lineTo(right, bottom);
  path.closePath();
  return path;
}

function drawKiln(ctx: Ctx, random: RandomSource): void {
  const front = archPath(20, 740, 40, 330, 806);
  clipped(ctx, front, () => {
    drawBricks(ctx, random, 0, 0, 760, 820);
    // Soot climbs the face above the firebox.
    fill(ctx, roundRect(0, 0, 760, 820, 0), radial(ctx, 380, 640, 60, 420, [[0, "rgba(20,10,6,0.6)"], [1, "rgba(20,10,6,0)"]], 1.4));
    fill(ctx, roundRect(0, 0, 760, 820, 0), linear(ctx, 0, 0, 760, 0, [[0, "rgba(0,0,0,0.35)"], [0.35, "rgba(0,0,0,0)"], [0.75, "rgba(0,0,0,0.1)"], [1, "rgba(0,0,0,0.45)"]]));
  });
  inkLine(ctx, archPath(40, 720, 62, 330, 806), 10, "rgba(60,28,18,0.55)");
  inkLine(ctx, front, 4);
  // The bricked-up chamber door with its peephole.
  const door = archPath(210, 550, 240, 330, 560);
  inkLine(ctx, door, 8, BRICK.mortar);
  inkLine(ctx, door, 3);
  const peephole = new Path2D();
  peephole.arc(380, 330, 16, 0, Math.PI * 2);
  fill(ctx, peephole, radial(ctx, 380, 330, 0, 16, [[0, "#ff9a4a"], [0.5, "#a83a18"], [1, "#2a0c06"]]));
  inkLine(ctx, peephole, 3);
  // The firebox: an arched mouth, dark inside, with embers on its floor.
  const firebox = archPath(220, 540, 620, 700, 800);
  fill(ctx, firebox, linear(ctx, 0, 620, 0, 800, [[0, "#0c0604"], [0.7, "#1e0a05"], [1, "#4a1608"]]));
  clipped(ctx, firebox, () => {
    for (let i = 0; i < 16; i++) {
      const ember = blob(ellipsePoints(between(random, 236, 524), between(random, 782, 800), between(random, 8, 18), between(random, 3, 6), 8), random, 1);
      fill(ctx, ember, i % 3 ? "#8a2a10" : "#d2581e", 0.8);
    }
  });
  inkLine(ctx, archPath(212, 548, 610, 700, 800), 10, "#3a1c12");
  inkLine(ctx, firebox, 3.5);
  // The stone footing.
  const footing = roundRect(8, 796, 744, 22, 6);
  fill(ctx, footing, linear(ctx, 0, 796, 0, 818, [[0, "#8a8078"], [1, "#5a524c"]]));
  inkLine(ctx, footing, 3.5);
}

function drawDoorOpen(ctx: Ctx, random: RandomSource): void {
  const outer = archPath(0, 560, 0, 150, 440);
  clipped(ctx, outer, () => drawBricks(ctx, random, 0, 0, 560, 440, 80, 36));
  inkLine(ctx, outer, 4);
  const opening = archPath(56, 504, 56, 170, 440);
  fill(ctx, opening, radial(ctx, 280, 280, 20, 300, [[0, FIRE.white], [0.35, FIRE.yellow], [0.7, FIRE.orange], [1, FIRE.red]], 0.8));
  clipped(ctx, opening, () => {
    // Rows of glowing bricks at the back of the chamber.
    ctx.strokeStyle = "rgba(160,50,20,0.35)";
    ctx.lineWidth = 3;
    for (let y = 90; y < 300; y += 34) {
      ctx.beginPath();
      ctx.moveTo(56, y);
      ctx.lineTo(504, y);
      ctx.stroke();
    }
    const shelf = roundRect(40, 300, 480, 18, 3);
    fill(ctx, shelf, linear(ctx, 0, 300, 0, 318, [[0, "#ffd9a0"], [1, "#c8683a"]]));
    inkLine(ctx, shelf, 2.5, "#7a2a12");
    fill(ctx, roundRect(0, 318, 560, 122, 0), linear(ctx, 0, 318, 0, 440, [[0, "#5a1a0a"], [1, "#2a0a04"]]));
    for (let i = 0; i < 14; i++) {
      const ember = blob(ellipsePoints(between(random, 70, 490), between(random, 410, 436), between(random, 10, 22), between(random, 4, 7), 8), random, 1);
      fill(ctx, ember, i % 2 ? "#ff7a2a" : "#b2401a", 0.85);
    }
  });
  inkLine(ctx, opening, 4);
}

function drawWood(ctx: Ctx, random: RandomSource): void {
  // A neat stack seen end on: split logs laid alternately bark up and bark down so they nest, each
  // showing a wedge of the trunk with bark on its round side and growth rings round the heart.
  const rows = [6, 5, 4];
  const r = 52;
  rows.forEach((count, row) => {
    for (let i = 0; i < count; i++) {
      const barkUp = (i + row) % 2 === 0;
      const cx = 180 + (i - (count - 1) / 2) * 52 + between(random, -2, 2);
      const cy = 204 - row * 56 + (barkUp ? 4 : -4);
      const facing = (barkUp ? -Math.PI / 2 : Math.PI / 2) + between(random, -0.15, 0.15);
      const span = between(random, 1.05, 1.25);
      const heart = { x: cx - Math.cos(facing) * r * 0.5, y: cy - Math.sin(facing) * r * 0.5 };
      const from = facing - span / 2;
      const log = blob([heart, ...ellipsePoints(heart.x, heart.y, r, r, 10, from, from + span)], random, 1.2);
      fill(ctx, log, "#5a3a20");
      const face = blob([heart, ...ellipsePoints(heart.x, heart.y, r - 7, r - 7, 10, from + 0.07, from + span - 0.07)], random, 0.8);
      fill(ctx, face, radial(ctx, heart.x, heart.y, 0, r, [[0, WOOD.light], [1, WOOD.base]]));
      clipped(ctx, face, () => {
        ctx.strokeStyle = "rgba(168,116,58,0.6)";
        ctx.lineWidth = 1.6;
        for (let ringR = 10; ringR < r; ringR += 9) {
          ctx.beginPath();
          ctx.arc(heart.x, heart.y, ringR, 0, Math.PI * 2);
          ctx.stroke();
        }
      });
      inkLine(ctx, log, 3);
    }
  });
}

function drawPeekFrame(ctx: Ctx, random: RandomSource): void {
  const panel = roundRect(0, 0, 360, 338, 16);
  clipped(ctx, panel, () => {
    drawBricks(ctx, random, 0, 0, 360, 338, 72, 32);
    fill(ctx, roundRect(0, 270, 360, 68, 0), "rgba(22,12,8,0.72)");
  });
  inkLine(ctx, panel, 4);
  const ring = new Path2D();
  ring.arc(180, 146, 112, 0, Math.PI * 2);
  fill(ctx, ring, radial(ctx, 180, 146, 96, 112, [[0, IRON.dark], [0.5, IRON.light], [1, IRON.dark]]));
  inkLine(ctx, ring, 3);
  const hole = new Path2D();
  hole.arc(180, 150, 98, 0, Math.PI * 2);
  fill(ctx, hole, radial(ctx, 180, 160, 10, 98, [[0, "#2a0c06"], [1, "#080302"]]));
  inkLine(ctx, hole, 3);
}

function drawPeekGlow(ctx: Ctx, random: RandomSource): void {
  fill(ctx, roundRect(0, 0, 240, 240, 0), radial(ctx, 120, 130, 0, 120, [[0, "rgba(255,120,50,0.6)"], [1, "rgba(200,40,10,0)"]]));
  const pot = blob([
    { x: 92, y: 206 }, { x: 66, y: 172 }, { x: 64, y: 132 }, { x: 86, y: 100 }, { x: 98, y: 80 }, { x: 92, y: 62 },
    { x: 148, y: 62 }, { x: 142, y: 80 }, { x: 154, y: 100 }, { x: 176, y: 132 }, { x: 174, y: 172 }, { x: 148, y: 206 },
  ], random, 1);
  fill(ctx, pot, radial(ctx, 112, 140, 6, 90, [[0, "#fff0c0"], [0.5, FIRE.orange], [1, FIRE.red]]));
  inkLine(ctx, pot, 3, "rgba(255,220,160,0.6)");
}

function drawBackground(ctx: Ctx, random: RandomSource): void {
  fill(ctx, roundRect(0, 0, 1920, 1080, 0), linear(ctx, 0, 0, 0, 900, [[0, NIGHT.top], [0.6, NIGHT.mid], [1, NIGHT.low]]));
  for (let i = 0; i < 170; i++) {
    const star = new Path2D();
    const size = random() < 0.1 ? between(random, 2, 3) : between(random, 0.8, 1.6);
    star.arc(between(random, 0, 1920), between(random, 0, 620) ** 1.05 / 1.3, size, 0, Math.PI * 2);
    fill(ctx, star, "#fff6dc", between(random, 0.4, 0.95));
  }
  // A crescent: the moon's disc less an overlapping one.
  const moon = new Path2D();
  moon.arc(1400, 150, 46, 0, Math.PI * 2);
  const crescent = new Path2D(moon);
  crescent.moveTo(1464, 138);
  crescent.arc(1422, 138, 42, 0, Math.PI * 2);
  clipped(ctx, moon, () => {
    ctx.fillStyle = "#f6efd6";
    ctx.fill(crescent, "evenodd");
  });
  fill(ctx, roundRect(1190, 0, 420, 360, 0), radial(ctx, 1390, 150, 40, 200, [[0, "rgba(246,239,214,0.18)"], [1, "rgba(246,239,214,0)"]]));
  const hills = polygonPath([{ x: 0, y: 760 }, { x: 260, y: 690 }, { x: 620, y: 720 }, { x: 980, y: 650 }, { x: 1400, y: 600 }, { x: 1920, y: 520 }, { x: 1920, y: 1080 }, { x: 0, y: 1080 }]);
  fill(ctx, hills, "#1b1a2c");
  // The climbing kiln up the slope behind: stepped chambers under a long roof, a chimney at the top.
  for (let i = 0; i < 5; i++) {
    const x = 1150 + i * 150;
    const y = 820 - i * 60;
    const chamber = archPath(x, x + 160, y - 110, y - 50, y + 40);
    fill(ctx, chamber, linear(ctx, 0, y - 110, 0, y + 40, [[0, "#4a2a26"], [1, "#2a1a1c"]]));
    inkLine(ctx, chamber, 3, "#120c10");
  }
  for (let i = 0; i < 5; i++) {
    const post = roundRect(1140 + i * 170, 640 - i * 66, 10, 230, 2);
    fill(ctx, post, "#21161a");
  }
  const roof = polygonPath([{ x: 1100, y: 650 }, { x: 1920, y: 330 }, { x: 1920, y: 380 }, { x: 1110, y: 690 }]);
  fill(ctx, roof, linear(ctx, 0, 330, 0, 690, [[0, "#3a2a2a"], [1, "#2a1e22"]]));
  inkLine(ctx, roof, 3, "#120c10");
  const chimney = roundRect(1820, 250, 46, 120, 4);
  fill(ctx, chimney, "#3a2622");
  inkLine(ctx, chimney, 3, "#120c10");
  for (let i = 0; i < 4; i++) {
    const smoke = blob(ellipsePoints(1850 - i * 40, 220 - i * 50, 30 + i * 12, 18 + i * 6, 12), random, 4);
    fill(ctx, smoke, "rgba(120,110,130,0.18)");
  }
  // The yard: packed earth, lit warmly from where the kiln will stand.
  const ground = polygonPath([{ x: 0, y: 900 }, { x: 1920, y: 880 }, { x: 1920, y: 1080 }, { x: 0, y: 1080 }]);
  fill(ctx, ground, linear(ctx, 0, 880, 0, 1080, [[0, "#3a2a22"], [1, "#1e1410"]]));
  inkLine(ctx, stroke([{ x: 0, y: 900 }, { x: 960, y: 890 }, { x: 1920, y: 880 }], random, 2), 3, "#120c10");
  for (let i = 0; i < 18; i++) {
    const stone = blob(ellipsePoints(between(random, 0, 1920), between(random, 930, 1070), between(random, 8, 24), between(random, 4, 9), 9), random, 2);
    fill(ctx, stone, "#4a3a32", 0.7);
  }
  // Firelight on the yard in front of where the kiln stands.
  fill(ctx, ground, linear(ctx, 100, 0, 1540, 0, [[0, "rgba(255,140,60,0)"], [0.5, "rgba(255,140,60,0.16)"], [1, "rgba(255,140,60,0)"]]));
}

export const kilnPictures: Picture[] = [
  { id: "kiln/bg", w: 1920, h: 1080, opaque: true, draw: drawBackground },
  { id: "kiln/kiln", w: 760, h: 820, draw: drawKiln },
  { id: "kiln/door_open", w: 560, h: 440, draw: drawDoorOpen },
  { id: "kiln/wood", w: 360, h: 240, draw: drawWood },
  { id: "kiln/peek_frame", w: 360, h: 338, draw: drawPeekFrame },
  { id: "kiln/peek_glow", w: 240, h: 240, draw: drawPeekGlow },
];
