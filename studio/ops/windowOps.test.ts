import { describe, expect, it } from "vitest";

import { workshopStore } from "../fixtures/workshop";
import { EditOps } from "./EditOps";

describe("windows", () => {
  it("copying the window win twice yields win_copy and then win_copy_2, each after its source", () => {
    const { store } = workshopStore();
    store.edit("名前", () => (store.scene!.windows[1].id = "win"));
    EditOps.duplicateWindow(store, "win");
    EditOps.duplicateWindow(store, "win");
    expect(store.scene!.windows.map((window) => window.id)).toEqual(["win_main", "win", "win_copy_2", "win_copy"]);
    expect(store.scene!.windows[2].title).toBe("道具のコピー");
    expect(store.selection).toEqual({ kind: "window", windowId: "win_copy_2" });
  });

  it("a copied window's id is fresh among the common windows and every scene's windows", () => {
    const { store } = workshopStore();
    store.edit("名前", () => (store.scenes[1].windows[0].id = "hud_copy"));
    EditOps.duplicateWindow(store, "hud");
    expect(store.commonWindows.map((window) => window.id)).toEqual(["hud", "hud_copy_2"]);
  });

  it("a new scene window's id does not hide a common window", () => {
    const { store } = workshopStore();
    store.edit("共通の win", () => (store.commonWindows[0].id = "win"));
    expect(EditOps.addWindow(store)).toBe("win_2");
  });

  it("addPopup makes a centred half-screen popup with a close button", () => {
    const { store } = workshopStore();
    EditOps.addPopup(store);
    expect(store.commonWindows[1]).toEqual({
      id: "popup",
      title: "新しいポップアップ",
      popup: true,
      rect: { x: 0.5, y: 0.5, w: 0.5, h: 0.5 },
      anchor: "center",
      pivot: "center",
      canvas: { w: 960, h: 540 },
      background: "#ffffff",
      layers: [],
      buttons: [{ id: "close", label: "閉じる", rect: { x: 390, y: 460, w: 180, h: 56 }, action: { type: "ui", action: { type: "closePopup" } } }],
    });
  });

  it("addCommonWindow creates the project's ui when it has none", () => {
    const { store } = workshopStore();
    store.edit("UIなし", () => delete store.project.ui);
    EditOps.addCommonWindow(store);
    expect(store.project.ui).toEqual({
      dialogs: [],
      windows: [{ id: "common", title: "共通ウィンドウ", rect: { x: 0, y: 0, w: 1, h: 1 }, canvas: { w: 1920, h: 1080 }, background: "none", layers: [], buttons: [] }],
    });
  });

  it("making a window common drops its hotspots and its buttons that run actions, in the window and its views", () => {
    const { store } = workshopStore();
    EditOps.addView(store, "win_main");
    store.edit("ボタンを足す", () => {
      store.scene!.windows[0].views![1].buttons = [
        { id: "b1", label: "", rect: { x: 0, y: 0, w: 1, h: 1 }, action: { type: "action", id: "act_touch" } },
        { id: "b2", label: "", rect: { x: 0, y: 0, w: 1, h: 1 }, action: { type: "handReset" } },
      ];
    });
    EditOps.setWindowCommon(store, "win_main", true);
    const moved = store.commonWindows[1];
    // The kiln has a window "win_main" of its own, which a common "win_main" would hide.
    expect([store.scene!.windows.map((window) => window.id), moved.id, store.lastEdit]).toEqual([["win_side"], "win_main_2", "共通ウィンドウにする"]);
    expect(moved.views!.map((view) => [view.hotspots, view.buttons?.map((button) => button.id)])).toEqual([
      [undefined, ["btn_auto"]],
      [undefined, ["b2"]],
    ]);
    EditOps.setWindowCommon(store, "win_main_2", false);
    expect([store.scene!.windows.map((window) => window.id), store.lastEdit, store.selection]).toEqual([
      ["win_side", "win_main_2"],
      "このシーンだけにする",
      { kind: "window", windowId: "win_main_2" },
    ]);
  });
});

describe("views", () => {
  it("the first view takes the window's content into view1; removing the second-to-last gives it back", () => {
    const { store } = workshopStore();
    const window = store.scene!.windows[0];
    const layers = window.layers;
    EditOps.addView(store, "win_main");
    expect(window.views!.map((view) => [view.id, view.title, view.layers.length, view.hotspots?.length, view.buttons?.length])).toEqual([
      ["view1", "既定の画角", 2, 1, 1],
      ["view", "新しい画角", 0, undefined, undefined],
    ]);
    expect([window.layers, window.hotspots, window.buttons, store.selection]).toEqual([[], undefined, undefined, { kind: "view", windowId: "win_main", index: 1 }]);
    EditOps.removeView(store, "win_main", 1);
    expect([window.layers, window.views, window.hotspots?.[0].id, window.buttons?.[0].id]).toEqual([layers, undefined, "hs_clay", "btn_auto"]);
    expect(store.selection).toEqual({ kind: "window", windowId: "win_main" });
  });

  it("groups move into the first view with the parts they place", () => {
    const { store } = workshopStore();
    EditOps.addGroup(store, "win_main", undefined, "row", { kind: "layer", index: 0 });
    EditOps.addView(store, "win_main");
    const [first] = store.scene!.windows[0].views!;
    expect([first.groups?.[0].id, first.layers[0].group, store.scene!.windows[0].groups]).toEqual(["grp", "grp", undefined]);
  });

  it("duplicateView copies after the view with a fresh id", () => {
    const { store } = workshopStore();
    EditOps.addView(store, "win_main");
    EditOps.duplicateView(store, "win_main", 0);
    expect(store.scene!.windows[0].views!.map((view) => [view.id, view.title])).toEqual([
      ["view1", "既定の画角"],
      ["view1_copy", "既定の画角のコピー"],
      ["view", "新しい画角"],
    ]);
  });
});
