import type { CheckContext } from "./CheckContext";

const WINDOW = "paint_main";
const THICK = "太筆に持ち替える";
const THIN = "細筆に持ち替える";
const TO_KILN = "窯へ進む";

/** The sample's paint scene: the brush command that changes its label, and the way on to the kiln. */
export function paintChecks(ctx: CheckContext): void {
  const { world } = ctx;
  const brush = () => world.state("brush");

  ctx.reset();
  ctx.check("最初は細筆", brush() === 0);
  const first = ctx.cmds();
  ctx.check("最初の表記は「太筆に持ち替える」", first.includes(THICK), first.join(" / "));
  ctx.run("act_brush_thick", WINDOW);
  ctx.check("持ち替えると太筆になる", brush() === 1);
  const swapped = ctx.cmds();
  ctx.check("表記が「細筆に持ち替える」に変わる", swapped.includes(THIN) && !swapped.includes(THICK));
  ctx.run("act_brush_thin", WINDOW);
  ctx.check("戻すと細筆になる", brush() === 0);

  ctx.reset();
  ctx.check("絵付けが足りないと次へ進めない", ctx.run("act_to_kiln", WINDOW) === "refused");
  ctx.check("その時点では「窯へ進む」が一覧に出ない", !ctx.cmds().includes(TO_KILN));
  world.addGauge("paint", 95);
  ctx.check("絵付け95で「窯へ進む」が出る", ctx.cmds().includes(TO_KILN));

  ctx.reset();
  world.addGauge("paint", 30);
  ctx.check("絵付け30で模様が下描きになる", world.state("patternStage") === 1);
  ctx.check("絵付けではひびゲージを使わない", !world.isGaugeEnabled("crack"));
}
