import { describe, expect, it } from "vitest";
import type { UiAction } from "../content/types";
import { testEngine, tinyGame, VIEWPORT, windowDoc } from "./engineFixtures";
import { hsvToRgb } from "./uiActions";

const confirmedChange: UiAction = { type: "gotoScene", id: "second", confirm: "{name}へ移動しますか？" };

function withUi(confirmPopup?: string) {
  const scenes = tinyGame();
  scenes.project.ui = {
    dialogs: [{ id: "dlg", title: "設定", width: 0.5, controls: [] }],
    confirmPopup,
    windows: [
      windowDoc("pop_confirm", {
        popup: true,
        layers: [{ name: "q", variants: [], x: 0, y: 0, text: { value: "", role: "confirmMessage" } }],
        buttons: [
          { id: "yes", label: "はい", rect: { x: 0, y: 0, w: 100, h: 50 }, action: { type: "ui", action: { type: "confirmYes" } } },
          { id: "no", label: "いいえ", rect: { x: 200, y: 0, w: 100, h: 50 }, action: { type: "ui", action: { type: "confirmNo" } } },
        ],
      }),
    ],
  };
  const game = testEngine(scenes.project, scenes.scene);
  game.engine.setSceneTitles({ second: "絵付け" });
  return game;
}

describe("confirmations", () => {
  it("asks with the target scene's title in place of {name}, the button's label when the title is unknown", () => {
    const { engine } = withUi();
    expect(engine.resolveConfirm(confirmedChange, "ボタン")).toMatchObject({ confirm: "絵付けへ移動しますか？" });
    expect(engine.resolveConfirm({ ...confirmedChange, id: "elsewhere" }, "ボタン")).toMatchObject({ confirm: "ボタンへ移動しますか？" });
  });

  it("switches on yes and only closes on no, in the engine's own panel", () => {
    const { engine } = withUi();
    engine.runUIAction(engine.resolveConfirm(confirmedChange, "ボタン"));
    expect(engine.overlay).toMatchObject({ kind: "confirm", message: "絵付けへ移動しますか？" });
    expect(engine.uiSceneRequest).toBeNull();
    const layout = engine.overlayLayout()!;
    const no = layout.slots.find((slot) => slot.key === "no")!;
    engine.applyUIHit(no, no.rect.x);
    expect([engine.overlays.length, engine.uiSceneRequest]).toEqual([0, null]);

    engine.runUIAction(confirmedChange);
    const yes = engine.overlayLayout()!.slots.find((slot) => slot.hit.do === "confirmYes")!;
    engine.applyUIHit(yes, yes.rect.x);
    expect([engine.overlays.length, engine.uiSceneRequest]).toEqual([0, "second"]);
  });

  it("asks in the project's confirmation popup, showing the question in its message layer", () => {
    const { engine } = withUi("pop_confirm");
    engine.runUIAction(engine.resolveConfirm(confirmedChange, "ボタン"));
    expect(engine.openPopups).toEqual(["pop_confirm"]);
    const layer = engine.activePopup!.layers[0]!;
    expect(engine.layerTexture(layer)?.w).toBe("絵付けへ移動しますか？".length * 10);
    engine.pointerDown(10, 10, VIEWPORT);
    expect([engine.openPopups, engine.uiSceneRequest, engine.pendingConfirm]).toEqual([[], "second", null]);
  });
});

describe("UI actions", () => {
  it("opens nothing for unknown dialogs and popups and says so", () => {
    const { engine } = withUi();
    engine.runUIAction({ type: "openDialog", id: "dlg_x" });
    expect(engine.statusLine).toBe('ダイアログ "dlg_x" がありません');
    engine.runUIAction({ type: "openPopup", id: "pop_x" });
    expect(engine.statusLine).toBe('ポップアップ "pop_x" がありません');
    expect(engine.uiOpen).toBe(false);
  });

  it("restarts the start scene when going to the title from it, and requests it from elsewhere", () => {
    const { engine } = withUi();
    engine.world.addGauge("g", 30);
    engine.runUIAction({ type: "gotoTitle" });
    expect([engine.uiSceneRequest, engine.world.gauge("g")]).toEqual([null, 10]);
    engine.setScene(tinyGame().other);
    engine.runUIAction({ type: "gotoTitle" });
    expect(engine.uiSceneRequest).toBe("first");
  });

  it("hands full screen and web pages to the host once", () => {
    const { engine } = withUi();
    engine.runUIAction({ type: "setFullscreen", on: true });
    expect(engine.statusLine).toBe("全画面");
    engine.runUIAction({ type: "openUrl", url: "https://example.com/" });
    expect([engine.takeFullscreenRequest(), engine.takeFullscreenRequest()]).toEqual([true, null]);
    expect([engine.takeOpenUrlRequest(), engine.takeOpenUrlRequest()]).toEqual(["https://example.com/", null]);
  });

  it("toggles a setting with its status and mutes, and names the difficulty in force for an unknown one", () => {
    const { engine, audio } = withUi();
    engine.runUIAction({ type: "toggleSetting", id: "muteAll" });
    expect([engine.statusLine, audio.mutes.all]).toEqual(["ミュート: ON", true]);
    engine.runUIAction({ type: "setDifficulty", id: "nightmare" });
    expect(engine.statusLine).toBe("難易度: ふつう");
  });

  it("raises an open popup without restarting the fade, which starts again once all are closed", () => {
    const { engine } = withUi();
    engine.project.popupFadeMs = 100;
    engine.project.ui!.windows!.push(windowDoc("pop_two", { popup: true }));
    engine.runUIAction({ type: "openPopup", id: "pop_confirm" });
    engine.update(50);
    engine.runUIAction({ type: "openPopup", id: "pop_two" });
    engine.runUIAction({ type: "openPopup", id: "pop_confirm" });
    engine.update(10);
    expect([engine.openPopups, engine.activePopup?.id, engine.popupFade]).toEqual([["pop_two", "pop_confirm"], "pop_confirm", 0.6]);
    engine.runUIAction({ type: "closePopup" });
    expect(engine.activePopup?.id).toBe("pop_two");
    engine.runUIAction({ type: "gotoScene", id: "second" });
    engine.runUIAction({ type: "openPopup", id: "pop_two" });
    engine.update(10);
    expect(engine.popupFade).toBeCloseTo(0.1);
  });

  it("tints with the hue at saturation 0.45", () => {
    const { engine } = withUi();
    engine.tintHue = 0;
    engine.applyTint();
    expect(engine.tint.map((c) => +c.toFixed(2))).toEqual([1, 0.55, 0.55]);
    expect(hsvToRgb(0.5, 1, 1)).toEqual([0, 1, 1]);
  });
});
