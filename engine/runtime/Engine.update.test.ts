import { describe, expect, it } from "vitest";
import { runFor, testEngine, tinyGame, windowDoc } from "./engineFixtures";

describe("the frame update", () => {
  it("advances a dialogue's lines by their time, and keeps them while a panel pauses the game", () => {
    const scenes = tinyGame();
    scenes.scene.dialogues = [{ id: "dl_two", lines: [{ text: "一" }, { text: "二" }], advance: "auto", autoMs: 300 }];
    scenes.project.ui = { dialogs: [{ id: "dlg", title: "設定", width: 0.5, controls: [] }] };
    const game = testEngine(scenes.project, scenes.scene);
    const shown = () => [...game.engine.actions.active.bubbles.values()].map((bubble) => bubble.text);
    game.engine.update(16);
    game.engine.fire("act_talk", "main", 0, 0, false, true);
    expect(shown()).toEqual(["一"]);

    game.engine.openDialog("dlg");
    const gauge = game.engine.world.gauge("g");
    runFor(game, 1000);
    expect(shown()).toEqual(["一"]);
    expect(game.engine.world.gauge("g")).toBe(gauge);

    game.engine.closeOverlay();
    runFor(game, 320);
    expect(shown()).toEqual(["二"]);
    runFor(game, 320);
    expect(game.engine.dialogueActive).toBe(false);
  });

  it("neither decays gauges nor counts down the lock while a popup is open, but fades the popup in", () => {
    const scenes = tinyGame();
    scenes.project.popupFadeMs = 200;
    scenes.project.ui = { dialogs: [], windows: [windowDoc("pop", { popup: true })] };
    const game = testEngine(scenes.project, scenes.scene);
    game.engine.world.lockMs = 500;
    game.engine.openPopup("pop");
    runFor(game, 100);
    expect([game.engine.world.gauge("g"), game.engine.world.lockMs, game.engine.popupFade]).toEqual([10, 500, 0.5]);
  });

  it("keeps the dialogue flag up during the dialogue's effects and drops it one update after its end", () => {
    const scenes = tinyGame();
    scenes.scene.dialogues = [
      { id: "dl_two", lines: [{ text: "一", effectsAfter: [{ type: "setState", id: "st", value: 1 }] }, { text: "二" }], advance: "click" },
    ];
    scenes.scene.actions.push({
      id: "act_seen",
      label: "",
      requires: { op: "flag", id: "f_dialogue_active", value: true },
      effects: [{ type: "setFlag", id: "fl", value: true }],
    });
    const game = testEngine(scenes.project, scenes.scene);
    const flag = () => game.engine.world.flag("f_dialogue_active");
    game.engine.fire("act_talk", "main");
    expect(flag()).toBe(true);
    expect(game.engine.fire("act_seen", "main", 0, 0, true)).toBe("executed");
    game.engine.actions.advanceDialogue();
    game.engine.actions.advanceDialogue();
    expect([game.engine.dialogueActive, flag()]).toEqual([false, true]);
    game.engine.update(16);
    expect(flag()).toBe(false);
  });

  it("plays the sound an action raised on the next update, in the effects channel", () => {
    const scenes = tinyGame();
    const game = testEngine(scenes.project, scenes.scene);
    game.engine.fire("act_ding", "main");
    game.engine.update(16);
    expect(game.audio.calls).toContain("play se_ding se");
  });

  it("clears the speech bubbles when the fade-in starts in a scene that asks for it", () => {
    const scenes = tinyGame();
    Object.assign(scenes.other, { transitionMs: 100, clearBubblesOnFadeIn: true });
    scenes.other.reactions = [{ id: "re_say", serifu: { pick: ["やあ"] } }];
    const game = testEngine(scenes.project, scenes.scene);
    game.engine.setScene(scenes.other);
    game.engine.actions.playReaction("re_say");
    game.engine.update(16);
    expect(game.engine.actions.active.bubbles.size).toBe(0);
  });
});

describe("fire", () => {
  it.each([
    ["act_add", false, "実行: 足す", "executed"],
    ["act_never", false, "拒否: act_never — 「flが済んでいる」を満たしていません（いまは まだ）", "refused"],
    ["act_add", true, "操作不可（演出中）", "locked"],
    ["act_gone", false, "不明なアクション: act_gone", "unknown"],
  ])("%s (locked %s) writes the status %s", (actionId, locked, status, outcome) => {
    const scenes = tinyGame();
    const game = testEngine(scenes.project, scenes.scene);
    if (locked) game.engine.world.lockMs = 100;
    expect(game.engine.fire(actionId, "main", 120, 3)).toBe(outcome);
    expect(game.engine.statusLine).toBe(status);
    expect(game.engine.world.params).toEqual({ holdMs: 120, dragCount: 3 });
  });

  it("records the origin as the window of the last action", () => {
    const scenes = tinyGame();
    const game = testEngine(scenes.project, scenes.scene);
    game.engine.fire("act_add", "command");
    expect(game.engine.actions.lastActionByWindow.get("command")).toBe("act_add");
  });
});

describe("resets", () => {
  it("hand reset: states marked for it go back, the repeats stop and the runner forgets what to repeat", () => {
    const scenes = tinyGame();
    scenes.project.states[0]!.resetOnHandReset = true;
    const game = testEngine(scenes.project, scenes.scene);
    const { engine } = game;
    engine.world.setState("st", 3);
    engine.fire("act_add", "main");
    engine.toggleAuto("main", "", undefined, undefined);
    engine.handReset();
    expect([engine.world.state("st"), engine.world.hand, engine.isAutoOn("main")]).toEqual([0, "none", false]);
    expect(engine.actions.lastActionByWindow.size).toBe(0);
    expect(engine.statusLine).toBe("手のリセット — 手を離した");
  });

  it("reset keeps open dialogs and the fade but closes popups and the command list", () => {
    const scenes = tinyGame();
    scenes.project.ui = { dialogs: [{ id: "dlg", title: "", width: 0.5, controls: [] }], windows: [windowDoc("pop", { popup: true })] };
    const game = testEngine(scenes.project, scenes.scene);
    const { engine } = game;
    engine.openDialog("dlg");
    engine.openPopup("pop");
    engine.commandsOpen = true;
    engine.fadeAlpha = 0.4;
    engine.reset();
    expect([engine.overlays.length, engine.openPopups.length, engine.commandsOpen, engine.fadeAlpha]).toEqual([1, 0, false, 0.4]);
  });

  it.each([
    ["cumulative", [10, 20, 30], 2, 30],
    ["perLevel", [10, 20, 30], 2, 0],
  ] as const)("stepLevel on a %s gauge moves the level and sets the experience to match", (mode, needs, level, value) => {
    const scenes = tinyGame();
    scenes.project.states.push({ id: "lv", label: "lv", type: "stage", initial: 0, stages: [{ label: "0" }, { label: "1" }, { label: "2" }, { label: "3" }] });
    scenes.project.gauges.push({ id: "xp", label: "xp", min: 0, max: 100, initial: 5, levelMode: mode, levelState: "lv", levelNeeds: [...needs] });
    const game = testEngine(scenes.project, scenes.scene);
    game.engine.stepLevel(2);
    expect([game.engine.world.state("lv"), game.engine.world.gauge("xp")]).toEqual([level, value]);
    expect(game.engine.statusLine).toBe(`受け入れLv → ${level}`);
  });
});

describe("audio", () => {
  it("is silent from the first frame when the project starts with its mute-all setting on, and starts the ambience", () => {
    const scenes = tinyGame();
    scenes.project.settings![0]!.initial = 1;
    scenes.scene.amb = "amb_room";
    const game = testEngine(scenes.project, scenes.scene);
    game.engine.syncAudio();
    expect(game.audio.mutes).toEqual({ all: true, se: false, amb: false });
    expect(game.audio.calls).toEqual(["bgm amb_room"]);
  });

  it("stops the ambience while the studio edits and restarts it on play", () => {
    const scenes = tinyGame();
    scenes.scene.amb = "amb_room";
    const game = testEngine(scenes.project, scenes.scene);
    game.engine.playing = false;
    game.engine.playing = true;
    expect(game.audio.calls).toEqual(["stopBgm", "bgm amb_room"]);
  });
});

describe("quitting", () => {
  it.each([
    [2000, 2000],
    [0, 700],
    [9000, 3000],
  ])("with %i ms of click sound left waits %i ms, behind a rising veil", (tail, wait) => {
    const scenes = tinyGame();
    const game = testEngine(scenes.project, scenes.scene);
    game.audio.tail = tail;
    game.engine.runUIAction({ type: "quitApp" });
    expect(game.engine.statusLine).toBe("アプリ終了");
    let quitAt = 0;
    for (let t = 10; t <= 4000 && quitAt === 0; t += 10) {
      game.engine.update(10);
      if (game.engine.takeQuitRequest()) quitAt = t;
    }
    expect(quitAt).toBe(wait);
    expect(game.engine.fadeAlpha).toBe(1);
    expect(game.engine.takeSceneRequest()).toBeNull();
  });
});

describe("documents that hold the wrong things", () => {
  it("run frames and take presses all over the surface without throwing", () => {
    const scenes = tinyGame();
    const junk = [
      { id: "w_bare" },
      { id: "w_no_canvas", rect: { x: 0, y: 0, w: 1, h: 1 }, hotspots: [{ id: "h0" }], buttons: [{ id: "b0" }] },
      windowDoc("w_parts", {
        hotspots: [{ id: "h1" }, { id: "h2", shape: { type: "poly", points: 3 }, bindings: [{ input: "hold" }, { input: "drag" }, {}] }],
        buttons: [
          { id: "b1" },
          { id: "b2", rect: { x: 0, y: 0, w: 300, h: 200 }, action: { type: "ui" } },
          { id: "b3", rect: { x: 300, y: 0, w: 300, h: 200 }, action: { type: "ui", action: { type: "gotoScene" } } },
          { id: "b4", rect: { x: 600, y: 0, w: 300, h: 200 }, action: { type: "viewChange" } },
        ],
        sliders: [{ id: "s1" }, { id: "s2", rect: { x: 0, y: 0, w: 100, h: 10 }, volume: "loud" }],
        views: "many",
        groups: [{ id: "g" }],
      } as never),
    ];
    scenes.scene.windows.push(...(junk as never[]));
    scenes.scene.onEnter = [{ type: "nonsense" }, null] as never;
    scenes.scene.serifuFrames = [{ vapor: { pools: [{ range: 3, lines: [null] }] } }] as never;
    const game = testEngine(scenes.project, scenes.scene);
    expect(() => {
      for (let y = 0; y <= 500; y += 50) {
        for (let x = 0; x <= 1000; x += 100) {
          game.engine.pointerDown(x, y, { w: 1000, h: 500 });
          game.engine.pointerMove(x + 40, y + 40, { w: 1000, h: 500 });
          runFor(game, 600, 100);
          game.engine.pointerUp();
        }
      }
    }).not.toThrow();
  });
});
