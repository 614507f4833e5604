// The fire in the firebox at four strengths, and the glow it throws on the kiln. Both are drawn
// additively, so dark parts add nothing and only the flames' light shows.
import type { RandomSource } from "../../../engine/sim/random";
import { between } from "../between";
import { linear, radial } from "./gradient";
import { fill, roundRect, type Ctx } from "./ink";
import type { Picture } from "./picture";
import { FIRE } from "./palette";

interface Tongue {
  x: number;
  height: number;
  width: number;
  lean: number;
}

function tonguePath(tongue: Tongue, base: number, scale: number): Path2D {
  const w = tongue.width * scale;
  const h = tongue.height * scale;
  const tip = { x: tongue.x + tongue.lean * scale, y: base - h };
  const path = new Path2D();
  path.moveTo(tongue.x - w / 2, base);
  path.bezierCurveTo(tongue.x - w * 0.7, base - h * 0.45, tip.x - w * 0.25, base - h * 0.7, tip.x, tip.y);
  path.bezierCurveTo(tip.x + w * 0.2, base - h * 0.65, tongue.x + w * 0.7, base - h * 0.45, tongue.x + w / 2, base);
  path.closePath();
  return path;
}

/** Flames as nested tongues, red outside to yellow (and at the hottest, white) inside. */
export function drawFire(strength: 0 | 1 | 2 | 3): (ctx: Ctx, random: RandomSource) => void {
  return (ctx, random) => {
    const base = 256;
    const count = [3, 5, 7, 9][strength]!;
    const tallest = [70, 110, 150, 205][strength]!;
    fill(ctx, roundRect(0, 0, 360, 260, 0), radial(ctx, 180, 250, 10, 60 + strength * 40, [[0, "rgba(255,140,50,0.6)"], [1, "rgba(255,90,30,0)"]], 0.5));
    const tongues: Tongue[] = [];
    for (let i = 0; i < count; i++) {
      const spread = 40 + strength * 35;
      const x = 180 + ((i + 0.5) / count - 0.5) * 2 * spread + between(random, -8, 8);
      const centred = 1 - Math.abs(x - 180) / (spread + 60);
      tongues.push({ x, height: tallest * (0.55 + 0.45 * centred) * between(random, 0.8, 1.05), width: between(random, 38, 56) + strength * 6, lean: between(random, -18, 18) });
    }
    const layers: [number, string][] = [[1, FIRE.red], [0.78, FIRE.orange], [0.52, FIRE.yellow]];
    if (strength >= 2) layers.push([0.3, strength === 3 ? FIRE.white : "#ffe7a8"]);
    for (const [scale, color] of layers) {
      for (const tongue of tongues) {
        const path = tonguePath(tongue, base, scale);
        fill(ctx, path, linear(ctx, 0, base - tongue.height * scale, 0, base, [[0, "rgba(255,200,120,0)"], [0.35, color], [1, color]]), strength === 0 ? 0.75 : 0.9);
      }
    }
    for (let i = 0; i < 4 + strength * 3; i++) {
      const spark = new Path2D();
      spark.arc(180 + between(random, -120, 120), between(random, 260 - tallest * 1.1, 230), between(random, 1.2, 2.6), 0, Math.PI * 2);
      fill(ctx, spark, FIRE.yellow, 0.9);
    }
  };
}

function drawGlow(ctx: Ctx): void {
  fill(ctx, roundRect(0, 0, 900, 900, 0), radial(ctx, 450, 450, 0, 450, [[0, "rgba(255,150,70,0.55)"], [0.4, "rgba(255,110,40,0.25)"], [1, "rgba(255,80,20,0)"]]));
}

export const firePictures: Picture[] = [
  ...([0, 1, 2, 3] as const).map((strength) => ({ id: `kiln/fire_${strength}`, w: 360, h: 260, draw: drawFire(strength) })),
  { id: "kiln/glow", w: 900, h: 900, draw: drawGlow },
];
