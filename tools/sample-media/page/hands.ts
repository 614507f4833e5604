// The potter's hands, drawn as simple rounded shapes: the back of the hand, four fingers and a thumb,
// with the forearm fading out towards the edge of the picture.
import type { RandomSource } from "../../../engine/sim/random";
import { linear } from "./gradient";
import { blob, fill, inkLine, stroke, type Ctx, type Point } from "./ink";
import { INK, SKIN } from "./palette";

export interface HandPose {
  /** Where the wrist is and the direction the fingers point (radians). */
  x: number;
  y: number;
  angle: number;
  /** A hand pointing leftwards is turned over, so that its thumb stays on top. */
  mirrored: boolean;
  /** 0 for fingers lying flat together, up to 1 for fingers bent hard around something. */
  curl: number;
}

function capsule(x0: number, y0: number, x1: number, y1: number, radius: number): Point[] {
  const angle = Math.atan2(y1 - y0, x1 - x0);
  const points: Point[] = [];
  for (let i = 0; i <= 8; i++) {
    const a = angle - Math.PI / 2 - (Math.PI * i) / 8;
    points.push({ x: x0 + radius * Math.cos(a), y: y0 + radius * Math.sin(a) });
  }
  for (let i = 0; i <= 8; i++) {
    const a = angle + Math.PI / 2 - (Math.PI * i) / 8;
    points.push({ x: x1 + radius * Math.cos(a), y: y1 + radius * Math.sin(a) });
  }
  return points;
}

/** One hand in its own frame: wrist at the origin, fingers along +x, thumb towards −y (upwards). */
export function drawHand(ctx: Ctx, pose: HandPose, random: RandomSource): void {
  ctx.save();
  ctx.translate(pose.x, pose.y);
  ctx.rotate(pose.angle);
  if (pose.mirrored) ctx.scale(1, -1);
  const skin = linear(ctx, 0, -40, 0, 40, [[0, SKIN.light], [0.55, SKIN.base], [1, SKIN.shadow]]);
  const forearm = blob([{ x: -120, y: -27 }, { x: 6, y: -31 }, { x: 6, y: 31 }, { x: -120, y: 27 }], random, 1);
  fill(ctx, forearm, linear(ctx, -120, 0, -20, 0, [[0, "rgba(230,180,142,0)"], [1, SKIN.base]]));
  const edgeFade = linear(ctx, -120, 0, -20, 0, [[0, "rgba(74,50,38,0)"], [1, INK]]);
  for (const side of [-1, 1]) {
    ctx.save();
    ctx.strokeStyle = edgeFade;
    ctx.lineWidth = 3;
    ctx.lineCap = "round";
    ctx.stroke(stroke([{ x: -120, y: side * 27 }, { x: -50, y: side * 29 }, { x: 4, y: side * 31 }], random, 0.8));
    ctx.restore();
  }
  const bend = pose.curl;
  const fingers = [-25, -8, 9, 25].map((offset, i) => {
    const length = [50, 58, 55, 44][i]!;
    const droop = bend * (10 + i * 5);
    return capsule(56, offset, 56 + length * (1 - bend * 0.25), offset + droop, 10 - i * 0.5);
  });
  for (const finger of [...fingers].reverse()) {
    const path = blob(finger, random, 0.6);
    fill(ctx, path, skin);
    inkLine(ctx, path, 2.6);
  }
  const back = blob([{ x: 0, y: -30 }, { x: 40, y: -36 }, { x: 64, y: -31 }, { x: 68, y: 0 }, { x: 64, y: 33 }, { x: 40, y: 37 }, { x: 0, y: 31 }], random, 1);
  fill(ctx, back, skin);
  ctx.save();
  ctx.clip(back);
  inkLine(ctx, stroke([{ x: -8, y: 31 }, { x: 30, y: 37 }, { x: 70, y: 33 }], random, 0.4), 3, "rgba(201,143,110,0.7)");
  ctx.restore();
  ctx.save();
  ctx.strokeStyle = INK;
  ctx.lineWidth = 3;
  ctx.lineCap = "round";
  ctx.stroke(stroke([{ x: 6, y: -31 }, { x: 40, y: -36 }, { x: 64, y: -31 }, { x: 68, y: 0 }, { x: 64, y: 33 }, { x: 40, y: 37 }, { x: 6, y: 31 }], random, 0.6));
  ctx.restore();
  const thumb = blob(capsule(24, -28, 66 - bend * 8, -44 + bend * 6, 10.5), random, 0.6);
  fill(ctx, thumb, skin);
  inkLine(ctx, thumb, 2.6);
  ctx.restore();
}
