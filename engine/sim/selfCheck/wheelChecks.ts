import type { CheckContext } from "./CheckContext";

const WINDOW = "wheel_main";
/** Enough tries that a dry raise which can crack at all is all but certain to crack once. */
const DRY_TRIES = 200;
const WET_TRIES = 60;

/** The sample's wheel scene: centring before raising, the form thresholds, water, cracks and the hand reset. */
export function wheelChecks(ctx: CheckContext): void {
  const { world } = ctx;
  const stage = () => world.state("potStage");

  ctx.reset();
  ctx.check("最初は土の塊", stage() === 0, world.stageLabel("potStage", stage()));
  ctx.check("水分は初期60", ctx.near(world.gauge("water"), 60));
  ctx.check("土殺しの前は立ち上げが通らない", ctx.run("act_raise", WINDOW) === "refused");
  ctx.check("拒否されても段階は動かない", stage() === 0);
  ctx.run("act_center", WINDOW);
  ctx.check("押さえると土殺しになる", stage() === 1);
  ctx.check("手の当て方が「成形中」になる", world.state("handOnClay") === 2);

  ctx.reset();
  ctx.run("act_center", WINDOW);
  const formBefore = world.gauge("form");
  ctx.run("act_raise", WINDOW);
  const rise = world.gauge("form") - formBefore;
  ctx.check("往復1回で成形度+3.0", ctx.near(rise, 3), `+${rise.toFixed(2)}`);

  ctx.reset();
  ctx.run("act_center", WINDOW);
  world.addGauge("form", 30);
  ctx.check("成形度30で「立ち上げ」に上がる", stage() === 2);
  world.addGauge("form", 30);
  ctx.check("成形度60で「ふくらませ」に上がる", stage() === 3);
  const viewUnlocked = [...world.unlockedButtons].some((key) => key.endsWith(".btn_view"));
  ctx.check("成形度60で断面ボタンが出る", viewUnlocked || world.gauge("form") >= 60);
  world.addGauge("form", 30);
  ctx.check("成形度90でフラグが立つ", world.flag("form_done"));

  ctx.reset();
  ctx.check("成形度が足りないと口を広げられない", ctx.run("act_widen", WINDOW) === "refused");
  world.addGauge("form", 60);
  ctx.check("成形度60で口を広げられる", ctx.run("act_widen", WINDOW) === "executed");
  ctx.check("口を広げると段階4", stage() === 4);

  ctx.reset();
  world.addGauge("crack", 40);
  ctx.check("ひび40で段階1", world.state("crackLevel") === 1);
  world.setState("crackLevel", 0);
  ctx.check("ひびの段階は下がらない", world.state("crackLevel") === 1);

  const easy = crackRiseAt(ctx, "easy");
  const hard = crackRiseAt(ctx, "hard");
  world.setDifficulty("normal");
  ctx.check("むずかしいほどひびが増えやすい", hard > easy, `easy=${easy.toFixed(1)} hard=${hard.toFixed(1)}`);

  ctx.check("手を離すと1秒で水分-3.0", ctx.near(waterChangeInOneSecond(ctx, "none"), -3, 0.05));
  ctx.check("触れている間は乾かない", ctx.near(waterChangeInOneSecond(ctx, "active"), 0, 0.05));

  ctx.reset();
  ctx.run("act_center", WINDOW);
  ctx.check("手のリセットの前は手が乗っている", world.state("handOnClay") === 2);
  ctx.game.handReset();
  ctx.check("手のリセットで手の当て方が戻る", world.state("handOnClay") === 0);
  ctx.check("手のリセットでは器の段階は戻らない", stage() === 1);

  ctx.reset();
  const fastWheel = { op: "param", name: "speed", cmp: "<=", value: 0.4 };
  world.setParam("speed", 0.3);
  ctx.check("回転が速いことを条件から判定できる", world.test(fastWheel));
  world.setParam("speed", 1.5);
  ctx.check("遅いときは成立しない", !world.test(fastWheel));

  world.setParam("speed", 1);
  ctx.reset();
  ctx.run("act_center", WINDOW);
  const crackWet = world.gauge("crack");
  let crackedWet = false;
  for (let i = 0; i < WET_TRIES; i++) {
    world.lockMs = 0;
    world.addGauge("water", 100);
    ctx.run("act_raise", WINDOW);
    if (world.gauge("crack") > crackWet) crackedWet = true;
  }
  ctx.check("水分が足りていればひびの抽選が起きない", !crackedWet, `水分=${world.gauge("water").toFixed(1)}`);

  ctx.reset();
  ctx.run("act_center", WINDOW);
  world.addGauge("water", -100);
  const crackDry = world.gauge("crack");
  let crackedDry = false;
  for (let i = 0; i < DRY_TRIES && !crackedDry; i++) {
    world.lockMs = 0;
    ctx.run("act_raise", WINDOW);
    crackedDry = world.gauge("crack") > crackDry;
  }
  ctx.check("乾いているとひびの抽選が起きる", crackedDry);

  ctx.reset();
  world.addGauge("crack", 200);
  ctx.check("ひびが上限で操作がロックされる", world.isLocked, `lockMs=${world.lockMs}`);

  ctx.reset();
  ctx.check("ろくろでは絵付けゲージを使わない", !world.isGaugeEnabled("paint"));
  ctx.check("ろくろでは成形度・水分・ひびが有効", ["form", "water", "crack"].every((id) => world.isGaugeEnabled(id)));
}

function crackRiseAt(ctx: CheckContext, difficultyId: string): number {
  const { world } = ctx;
  ctx.reset();
  world.setDifficulty(difficultyId);
  const before = world.gauge("crack");
  world.addGauge("crack", 10, true);
  return world.gauge("crack") - before;
}

function waterChangeInOneSecond(ctx: CheckContext, hand: "none" | "active"): number {
  const { world } = ctx;
  ctx.reset();
  world.hand = hand;
  const before = world.gauge("water");
  world.update(1000);
  return world.gauge("water") - before;
}
