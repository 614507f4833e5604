import type { CheckContext } from "./CheckContext";

const WINDOW = "kiln_main";
const OPEN = "窯を開ける";

/** The sample's kiln scene: opening at the right heat, the "autoFinish" setting and what a restart keeps. */
export function kilnChecks(ctx: CheckContext): void {
  const { world } = ctx;
  const listed = () => ctx.cmds().includes(OPEN);

  ctx.reset();
  world.setSetting("autoFinish", 0);
  ctx.check("温度が足りないと窯を開けられない", ctx.run("act_open_ok", WINDOW) === "refused");
  ctx.check("その時点では「窯を開ける」が出ない", !listed());
  world.addGauge("heat", 95);
  ctx.check("温度95で「窯を開ける」が出る", listed());
  world.setSetting("autoFinish", 1);
  ctx.check("自動で止める設定が ON なら手動の「窯を開ける」は出ない", !listed());
  world.setSetting("autoFinish", 0);
  ctx.check("設定を OFF に戻すとまた出る", listed());
  const opened = ctx.run("act_open_ok", WINDOW);
  ctx.check("温度95で開けると良品", opened === "executed" && world.state("result") === 1);
  ctx.check("開けたら焚き口は無効になる", world.flag("kiln_opened"));

  ctx.reset();
  world.setSetting("autoFinish", 0);
  ctx.run("act_open_early", WINDOW);
  ctx.check("途中で開けると割れる", world.state("result") === 2);

  ctx.reset();
  ctx.check("設定はやり直しでは戻らない", world.setting("autoFinish") === 0);
}
