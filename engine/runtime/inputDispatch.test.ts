import { describe, expect, it } from "vitest";
import type { Binding, Button } from "../content/types";
import { runFor, testEngine, tinyGame, VIEWPORT, windowDoc, type TestGame } from "./engineFixtures";

const button = (id: string, x: number, more: Partial<Button> = {}): Button => ({
  id,
  label: id,
  rect: { x, y: 0, w: 100, h: 50 },
  action: { type: "action", id: "act_add" },
  ...more,
});

/** The tiny game with a hotspot over the lower half of its window and buttons along its top. */
function game(bindings: Binding[], buttons: Button[] = [], edit?: (scenes: ReturnType<typeof tinyGame>) => void): TestGame {
  const scenes = tinyGame();
  scenes.scene.windows[0]!.hotspots = [{ id: "hs", label: "", cursor: "grab", shape: { type: "rect", x: 0, y: 250, w: 1000, h: 250 }, bindings }];
  scenes.scene.windows[0]!.buttons = buttons;
  edit?.(scenes);
  const built = testEngine(scenes.project, scenes.scene);
  built.engine.update(16);
  return built;
}

const tap = (g: TestGame, x: number, y: number) => {
  g.engine.pointerDown(x, y, VIEWPORT);
  g.engine.pointerUp();
};
const gauge = (g: TestGame) => g.engine.world.gauge("g");

describe("gestures on hotspots", () => {
  it("fires a tap with the window as origin, holding the hand on the clay only while pressed", () => {
    const g = game([{ input: "tap", action: "act_add" }]);
    const before = gauge(g);
    g.engine.pointerDown(500, 400, VIEWPORT);
    expect([g.engine.world.hand, g.engine.cursor]).toEqual(["active", "grabbing"]);
    g.engine.pointerUp();
    expect(gauge(g)).toBe(before + 5);
    expect([g.engine.world.hand, g.engine.actions.lastActionByWindow.get("main")]).toEqual(["resting", "act_add"]);
  });

  it("fires a hold from the update on the page clock, and no tap after it", () => {
    const g = game([
      { input: "hold", ms: 500, action: "act_add" },
      { input: "tap", action: "act_ding" },
    ]);
    const before = gauge(g);
    g.engine.pointerDown(500, 400, VIEWPORT);
    runFor(g, 480);
    expect(gauge(g)).toBe(before);
    runFor(g, 48);
    g.engine.pointerUp();
    expect(gauge(g)).toBe(before + 5);
    expect(g.engine.world.params.holdMs).toBeGreaterThanOrEqual(500);
  });

  it("follows a drag beyond the window's edge and ends it when the pointer leaves the surface", () => {
    const g = game([{ input: "drag", dir: "right", distance: 300, action: "act_add" }], [], (scenes) => {
      scenes.scene.windows[0]!.rect = { x: 0, y: 0, w: 0.5, h: 1 };
      scenes.scene.windows[0]!.canvas = { w: 500, h: 500 };
    });
    const before = gauge(g);
    g.engine.pointerDown(300, 400, VIEWPORT);
    g.engine.pointerMove(700, 400, VIEWPORT);
    expect(gauge(g)).toBe(before + 5);
    g.engine.pointerUp();
    expect([g.engine.gestures.isDown, g.engine.gestureWin, g.engine.world.hand]).toEqual([false, null, "resting"]);
  });

  it("does nothing for a binding whose condition fails", () => {
    const g = game([{ input: "tap", action: "act_add", when: { op: "flag", id: "fl", value: true } }]);
    const before = gauge(g);
    tap(g, 500, 400);
    expect(gauge(g)).toBe(before);
  });
});

describe("buttons", () => {
  it("presses a disabled button only to say so, without a sound", () => {
    const g = game([], [button("btn", 0, { label: "焼く", enabledWhen: { op: "flag", id: "fl", value: true } })]);
    tap(g, 10, 10);
    expect(g.engine.statusLine).toBe("押せません: 焼く");
    expect(g.audio.calls).toEqual([]);
  });

  it("plays the button's sound or the click, and hides a used-up button or dims a used one", () => {
    const g = game([], [button("once", 0, { repeat: "consume", se: "se_pop" }), button("dim", 200, { dimOnUse: true })]);
    tap(g, 10, 10);
    tap(g, 10, 10);
    tap(g, 210, 10);
    expect(g.audio.calls).toEqual(["play se_pop ui", "play se_click ui"]);
    expect([g.engine.world.consumed.has("once"), g.engine.world.used.has("dim")]).toEqual([true, true]);
  });

  it("cycles views and opens the command list, whose label shows its direction", () => {
    const g = game([], [button("tools", 0, { label: "道具", action: { type: "toggleCommands" } })]);
    const window = g.engine.scene.windows[0]!;
    expect(g.engine.buttonLabel(window, window.buttons![0]!)).toBe("道具 ▼");
    tap(g, 10, 10);
    expect([g.engine.commandsOpen, g.engine.buttonLabel(window, window.buttons![0]!)]).toEqual([true, "道具 ▲"]);
  });
});

describe("the command list", () => {
  it("runs a row's action with the command origin and uses up a consumable command", () => {
    const g = game([], [], (scenes) => {
      scenes.scene.commands = [{ id: "cmd", label: "一度だけ", action: "act_add", repeat: "consume" }];
    });
    g.engine.commandsOpen = true;
    g.engine.commandRects = [{ commandId: "cmd", rect: { x: 800, y: 300, w: 200, h: 40 } }];
    const before = gauge(g);
    tap(g, 900, 320);
    expect(gauge(g)).toBe(before + 5);
    expect(g.engine.actions.lastActionByWindow.get("command")).toBe("act_add");
    expect(g.engine.availableCommands()).toEqual([]);
  });
});

describe("during a dialogue", () => {
  const withTalk = (advance: "click" | "auto", lock: boolean) =>
    game(
      [{ input: "tap", action: "act_add" }],
      [button("act", 0), button("safe", 200, { lockSafe: true }), button("auto", 400, { action: { type: "toggleAuto" } })],
      (scenes) => {
        scenes.scene.dialogues = [{ id: "dl_two", lines: [{ text: "一" }, { text: "二" }], advance, lock }];
        scenes.scene.commands = [{ id: "cmd", label: "c", action: "act_add" }];
      },
    );

  it.each([
    ["click", "二"],
    ["auto", "一"],
  ] as const)("under its lock a press elsewhere moves a %s line on or not", (advance, lineAfter) => {
    const g = withTalk(advance, true);
    g.engine.fire("act_talk", "main");
    const before = gauge(g);
    tap(g, 10, 10);
    tap(g, 500, 400);
    expect(gauge(g)).toBe(before);
    const shown = [...g.engine.actions.active.bubbles.values()].map((bubble) => bubble.text);
    expect(shown).toEqual([lineAfter]);
    expect(g.engine.cursor).toBe("default");
  });

  it("under its lock still presses a lock-safe button, past the lock", () => {
    const g = withTalk("click", true);
    g.engine.fire("act_talk", "main");
    const before = gauge(g);
    tap(g, 210, 10);
    expect(gauge(g)).toBe(before + 5);
  });

  it("without a lock keeps action buttons and commands still, but switches and gestures work", () => {
    const g = withTalk("click", false);
    g.engine.fire("act_talk", "main");
    g.engine.commandsOpen = true;
    g.engine.commandRects = [{ commandId: "cmd", rect: { x: 800, y: 100, w: 200, h: 40 } }];
    const before = gauge(g);
    tap(g, 10, 10);
    tap(g, 900, 120);
    expect(gauge(g)).toBe(before);
    tap(g, 410, 10);
    expect(g.engine.isAutoOn("main", "auto")).toBe(true);
    tap(g, 500, 400);
    expect(gauge(g)).toBe(before + 5);
  });

  it("keeps the buttons' look from its start until it ends", () => {
    const g = game([], [button("shy", 0, { visibleWhen: { op: "flag", id: "fl", value: true } })], (scenes) => {
      scenes.scene.dialogues = [{ id: "dl_two", lines: [{ text: "一", set: [{ id: "fl", value: true }] }, { text: "二" }], advance: "click" }];
    });
    const shy = g.engine.scene.windows[0]!.buttons![0]!;
    g.engine.fire("act_talk", "main");
    expect([g.engine.world.flag("fl"), g.engine.isButtonVisible(shy)]).toEqual([true, false]);
    g.engine.actions.advanceDialogue();
    g.engine.actions.advanceDialogue();
    expect(g.engine.isButtonVisible(shy)).toBe(true);
  });
});

describe("a stroke that opens a dialogue", () => {
  // Each stroke of 100 px chats; the first of 300 px starts the talk. With a reaction delay the chat's
  // speech and the talk itself come after the pause, while the same press keeps stroking.
  it.each([0, 200])("ends the press, and the talk's first line stays up until a new press (reaction delay %i ms)", (delayMs) => {
    const g = game(
      [
        { input: "stroke", axis: "x", distance: 100, action: "act_chat" },
        { input: "stroke", axis: "x", distance: 300, action: "act_talk" },
      ],
      [],
      (scenes) => {
        scenes.project.reactionDelayMs = delayMs;
        scenes.scene.actions!.push({ id: "act_chat", label: "", effects: [{ type: "gauge", id: "g", add: 1 }, { type: "say", id: "dl_chat" }] });
        scenes.scene.dialogues!.push({ id: "dl_chat", lines: [{ text: "おしゃべり" }] });
        scenes.scene.dialogues![0]!.advance = "click";
      },
    );
    const shown = () => [...g.engine.actions.active.bubbles.values()].map((bubble) => bubble.text);
    g.engine.pointerDown(100, 400, VIEWPORT);
    for (let i = 1; i <= 12; i++) {
      g.engine.pointerMove(i % 2 === 1 ? 450 : 100, 400, VIEWPORT);
      runFor(g, 100);
    }
    g.engine.pointerUp();
    runFor(g, 100);
    expect(g.engine.actions.dialogueActive).toBe(true);
    expect(shown()).toEqual(["一"]);
    expect([g.engine.gestures.isDown, g.engine.world.hand, g.engine.statusLine]).toEqual([false, "resting", expect.not.stringContaining("操作不可")]);
    tap(g, 10, 10);
    expect(shown()).toEqual(["二"]);
    tap(g, 10, 10);
    expect(g.engine.actions.dialogueActive).toBe(false);
  });

  it("clears the lock's status line when the dialogue ends", () => {
    const g = game([{ input: "tap", action: "act_add" }]);
    g.engine.fire("act_talk", "main");
    tap(g, 500, 400);
    g.engine.fire("act_add", "main");
    expect(g.engine.statusLine).toBe("操作不可（演出中）");
    g.engine.actions.advanceDialogue();
    g.engine.actions.advanceDialogue();
    expect(g.engine.statusLine).toBe("");
    const before = gauge(g);
    tap(g, 500, 400);
    expect(gauge(g)).toBe(before + 5);
  });
});

describe("dialogs and popups", () => {
  const withPanels = () =>
    game([{ input: "tap", action: "act_add" }], [], (scenes) => {
      scenes.project.ui = {
        dialogs: [{ id: "dlg", title: "設定", width: 0.5, controls: [{ type: "volume", label: "音量", category: "se" }] }],
        windows: [
          windowDoc("pop", { popup: true, rect: { x: 0.25, y: 0.25, w: 0.5, h: 0.5 }, canvas: { w: 500, h: 250 }, buttons: [button("pop_btn", 0, { action: { type: "ui", action: { type: "closePopup" } } })] }),
          windowDoc("sticky", { popup: true, dismissable: false, rect: { x: 0.25, y: 0.25, w: 0.5, h: 0.5 } }),
        ],
      };
    });

  it("closes a dialog silently from its backdrop and with the click from its close button", () => {
    const g = withPanels();
    g.engine.openDialog("dlg");
    tap(g, 2, 2);
    expect([g.engine.overlays.length, g.audio.calls]).toEqual([0, []]);
    g.engine.openDialog("dlg");
    const close = g.engine.overlayLayout()!.slots.find((slot) => slot.hit.do === "close")!;
    tap(g, close.rect.x + 2, close.rect.y + 2);
    expect([g.engine.overlays.length, g.audio.calls]).toEqual([0, ["play se_click ui"]]);
  });

  it("drags a volume track without a sound and keeps the game from hearing the press", () => {
    const g = withPanels();
    g.engine.openDialog("dlg");
    const volume = g.engine.overlayLayout()!.slots.find((slot) => slot.hit.do === "volume")!;
    const track = volume.hit.do === "volume" ? volume.hit.track : volume.rect;
    const before = gauge(g);
    g.engine.pointerDown(track.x, track.y + 2, VIEWPORT);
    g.engine.pointerMove(track.x + track.w, track.y + 2, VIEWPORT);
    g.engine.pointerUp();
    expect([g.engine.audio.volume("se"), g.audio.calls, gauge(g)]).toEqual([1, [], before]);
  });

  it("closes a popup from a press outside it, unless it may not be dismissed, and presses its buttons", () => {
    const g = withPanels();
    g.engine.openPopup("pop");
    tap(g, 10, 10);
    expect([g.engine.openPopups, g.audio.calls]).toEqual([[], ["play se_click ui"]]);
    g.engine.openPopup("sticky");
    tap(g, 10, 10);
    expect(g.engine.openPopups).toEqual(["sticky"]);
    g.engine.openPopup("pop");
    tap(g, 260, 130);
    expect(g.engine.openPopups).toEqual(["sticky"]);
  });

  it("cancels a running press when a popup opens, and lets go of the clay", () => {
    const g = withPanels();
    g.engine.pointerDown(500, 400, VIEWPORT);
    g.engine.openPopup("pop");
    expect(g.engine.world.hand).toBe("resting");
    g.engine.closePopup();
    const before = gauge(g);
    g.engine.pointerUp();
    expect(gauge(g)).toBe(before);
  });
});
