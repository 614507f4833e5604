import { describe, expect, it } from "vitest";

import { workshopStore } from "../fixtures/workshop";
import { buttonActionKind } from "./buttonOps";
import { EditOps } from "./EditOps";

describe("layers", () => {
  it("moving a layer into a window with half the canvas width halves its x, rounded, and leaves its group", () => {
    const { store } = workshopStore();
    const layer = store.scene!.windows[0].layers[1];
    store.edit("グループ", () => (layer.group = "grp"));
    EditOps.moveLayerAcross(store, { windowId: "win_main", index: 1 }, { windowId: "win_side", index: 0 });
    expect(store.scene!.windows[1].layers[0]).toBe(layer);
    expect([layer.x, layer.y, layer.group, store.scene!.windows[0].layers.length]).toEqual([151, 500, undefined, 1]);
    expect([store.lastEdit, store.selection]).toEqual(["レイヤーを別のウィンドウへ移す", { kind: "layer", windowId: "win_side", index: 0 }]);
  });

  it("moving a layer between views of one window keeps its position", () => {
    const { store } = workshopStore();
    EditOps.addView(store, "win_main");
    EditOps.moveLayerAcross(store, { windowId: "win_main", viewIndex: 0, index: 1 }, { windowId: "win_main", viewIndex: 1, index: 0 });
    expect(store.scene!.windows[0].views![1].layers[0].x).toBe(301);
  });

  it("within one box it reorders by insertion point and takes the target group; the same place and group does nothing", () => {
    const { store } = workshopStore();
    EditOps.moveLayerAcross(store, { windowId: "win_main", index: 0 }, { windowId: "win_main", index: 1 });
    expect(store.undoDepth).toBe(0);
    EditOps.moveLayerAcross(store, { windowId: "win_main", index: 0 }, { windowId: "win_main", index: 1, group: "grp" });
    expect([store.scene!.windows[0].layers[0].group, store.lastEdit]).toEqual(["grp", "描画順の入れ替え"]);
    EditOps.moveLayerAcross(store, { windowId: "win_main", index: 0 }, { windowId: "win_main", index: 2 });
    expect(store.scene!.windows[0].layers.map((layer) => [layer.name, layer.group])).toEqual([
      ["器", undefined],
      ["背景", undefined],
    ]);
  });

  it("adds picture and text layers and switches a layer's kind", () => {
    const { store } = workshopStore();
    EditOps.addLayer(store, "win_side");
    EditOps.addTextLayer(store, "win_side");
    expect(store.scene!.windows[1].layers.slice(1)).toEqual([
      { name: "新しいレイヤー", part: "body", variants: [null], x: 0, y: 0 },
      { name: "文字", part: "text", variants: [], x: 0, y: 0, text: { value: "ここに文字", size: 32, color: "#22282c" } },
    ]);
    EditOps.toggleLayerText(store, "win_side", 0);
    EditOps.toggleLayerText(store, "win_side", 2);
    expect(store.scene!.windows[1].layers.map((layer) => layer.text)).toEqual([{ value: "棚", size: 32, color: "#22282c" }, undefined, undefined]);
  });

  it("places dropped pictures centred on the point, cascading, as one step that undoes them all", () => {
    const { store } = workshopStore();
    EditOps.addPictureLayers(store, "win_side", { x: 100.4, y: 50.6 }, ["wheel/spoke", "hub"]);
    expect(store.scene!.windows[1].layers.slice(1)).toEqual([
      { name: "spoke", part: "body", variants: ["wheel/spoke"], x: 100, y: 51, align: "center" },
      { name: "hub", part: "body", variants: ["hub"], x: 124, y: 75, align: "center" },
    ]);
    expect([store.undoDepth, store.selection]).toEqual([1, { kind: "layer", windowId: "win_side", index: 2 }]);
    store.undo();
    expect(store.scene!.windows[1].layers).toHaveLength(1);
    EditOps.addPictureLayers(store, "win_side", { x: 0, y: 0 }, []);
    expect(store.undoDepth).toBe(0);
  });

  it("duplicates, steps and removes layers, moving the selection", () => {
    const { store } = workshopStore();
    EditOps.duplicateLayer(store, "win_main", 0);
    expect([store.scene!.windows[0].layers[1].name, store.selection]).toEqual(["背景 のコピー", { kind: "layer", windowId: "win_main", index: 1 }]);
    EditOps.moveLayer(store, "win_main", 1, 1);
    EditOps.moveLayer(store, "win_main", 2, 1);
    expect([store.scene!.windows[0].layers.map((layer) => layer.name), store.undoDepth]).toEqual([["背景", "器", "背景 のコピー"], 2]);
    EditOps.removeLayer(store, "win_main", 2);
    expect(store.selection).toEqual({ kind: "window", windowId: "win_main" });
  });

  it("setVariantAsset fills a slot, keeps a shifted slot's shift, and empties with none", () => {
    const { store } = workshopStore();
    const layer = store.scene!.windows[0].layers[1];
    const shifted = layer.variants[1];
    EditOps.setVariantAsset(store, "win_main", 1, 0, "wheel/pot_new");
    EditOps.setVariantAsset(store, "win_main", 1, 1, "wheel/pot_big");
    expect(layer.variants).toEqual(["wheel/pot_new", { id: "wheel/pot_big", x: 4, y: 0 }]);
    expect(layer.variants[1]).toBe(shifted);
    EditOps.setVariantAsset(store, "win_main", 1, 1, null);
    EditOps.addVariant(store, "win_main", 1);
    EditOps.removeVariant(store, "win_main", 1, 0);
    expect(layer.variants).toEqual([null, null]);
  });
});

describe("groups", () => {
  it("a group made from a button takes its place, and the button sits at the group's origin", () => {
    const { store } = workshopStore();
    const button = store.scene!.windows[0].buttons![0];
    store.edit("配置", () => Object.assign(button, { anchor: "bottom", pivot: "center" }));
    expect(EditOps.addGroup(store, "win_main", undefined, "row", { kind: "button", index: 0 })).toBe("grp");
    expect(store.scene!.windows[0].groups).toEqual([{ id: "grp", name: "新しいグループ", direction: "row", spacing: 8, x: 24, y: 24, anchor: "bottom", pivot: "center" }]);
    expect([button.rect.x, button.rect.y, button.anchor, button.pivot, button.group]).toEqual([0, 0, undefined, undefined, "grp"]);
  });

  it("duplicateGroup copies the members right after their sources, with fresh button ids", () => {
    const { store } = workshopStore();
    EditOps.addGroup(store, "win_main", undefined, "column", { kind: "layer", index: 0 });
    EditOps.setPartGroup(store, "button", "win_main", 0, "grp");
    EditOps.duplicateGroup(store, "win_main", 0);
    const window = store.scene!.windows[0];
    expect(window.groups!.map((group) => [group.id, group.name])).toEqual([
      ["grp", "新しいグループ"],
      ["grp_copy", "新しいグループのコピー"],
    ]);
    expect(window.layers.map((layer) => [layer.name, layer.group])).toEqual([
      ["背景", "grp"],
      ["背景のコピー", "grp_copy"],
      ["器", undefined],
    ]);
    expect(window.buttons!.map((button) => [button.id, button.label, button.group])).toEqual([
      ["btn_auto", "オート", "grp"],
      ["btn_auto_copy", "オートのコピー", "grp_copy"],
    ]);
    expect(store.selection).toEqual({ kind: "group", windowId: "win_main", index: 1 });
  });

  it("setPartGroup moves a joining part right after the group's last member; removeGroup lets the members go", () => {
    const { store } = workshopStore();
    EditOps.addTextLayer(store, "win_main");
    EditOps.addGroup(store, "win_main", undefined, "column", { kind: "layer", index: 0 });
    EditOps.setPartGroup(store, "layer", "win_main", 2, "grp");
    const window = store.scene!.windows[0];
    expect(window.layers.map((layer) => [layer.name, layer.group])).toEqual([
      ["背景", "grp"],
      ["文字", "grp"],
      ["器", undefined],
    ]);
    expect([store.lastEdit, store.selection]).toEqual(["グループへ入れる", { kind: "layer", windowId: "win_main", index: 1 }]);
    const depth = store.undoDepth;
    EditOps.setPartGroup(store, "layer", "win_main", 1, "grp");
    EditOps.setPartGroup(store, "layer", "win_main", 2, "no_such_group");
    expect(store.undoDepth).toBe(depth);
    EditOps.removeGroup(store, "win_main", 0);
    expect([window.groups, window.layers.map((layer) => layer.group)]).toEqual([[], [undefined, undefined, undefined]]);
  });

  it("moveGroupTo moves the members as one block and records nothing when the order stays", () => {
    const { store } = workshopStore();
    EditOps.addTextLayer(store, "win_main");
    EditOps.addGroup(store, "win_main", undefined, "column", { kind: "layer", index: 0 });
    EditOps.setPartGroup(store, "layer", "win_main", 2, "grp");
    const depth = store.undoDepth;
    EditOps.moveGroupTo(store, "win_main", "grp", { kind: "layer", index: 0 });
    expect(store.undoDepth).toBe(depth);
    EditOps.moveGroupTo(store, "win_main", "grp", { kind: "layer", index: 1 });
    expect(store.scene!.windows[0].layers.map((layer) => layer.name)).toEqual(["器", "背景", "文字"]);
  });
});

describe("hotspots and bindings", () => {
  it("addHotspot creates its action and a rectangle in the middle of the canvas", () => {
    const { store } = workshopStore();
    EditOps.addHotspot(store, "win_side");
    expect(store.scene!.windows[1].hotspots).toEqual([
      {
        id: "hs",
        label: "新しい当たり判定",
        shape: { type: "rect", x: 100, y: 420, w: 200, h: 360 },
        cursor: "touch",
        bindings: [{ input: "tap", action: "act_hs" }],
      },
    ]);
    expect(store.scene!.actions[2]).toEqual({ id: "act_hs", label: "触れたとき", effects: [] });
    expect(store.undoDepth).toBe(1);
  });

  it("hotspots never go into a common window, and a rect is rescaled between canvases", () => {
    const { store } = workshopStore();
    EditOps.addHotspot(store, "hud");
    EditOps.moveHotspotAcross(store, { windowId: "win_main", index: 0 }, { windowId: "hud", index: 0 });
    expect(store.undoDepth).toBe(0);
    EditOps.moveHotspotAcross(store, { windowId: "win_main", index: 0 }, { windowId: "win_side", index: 0 });
    expect(store.scene!.windows[1].hotspots![0].shape).toEqual({ type: "rect", x: 100, y: 400, w: 200, h: 300 });
    expect(store.lastEdit).toBe("判定を別のウィンドウへ移す");
  });

  it("switches a binding's input keeping its action, and gives it a new action named after the hotspot", () => {
    const { store } = workshopStore();
    const bindings = store.scene!.windows[0].hotspots![0].bindings;
    EditOps.setBindingInput(store, "win_main", 0, 0, "hold");
    expect(bindings[0]).toEqual({ input: "hold", action: "act_touch", ms: 700 });
    EditOps.setBindingInput(store, "win_main", 0, 0, "circle");
    expect(bindings[0]).toEqual({ input: "stroke", action: "act_touch", axis: "y", distance: 40 });
    expect(EditOps.newActionForBinding(store, "win_main", 0, 0)).toBe("act_hs_clay");
    expect([bindings[0].action, store.scene!.actions[2].label]).toEqual(["act_hs_clay", "粘土"]);
    EditOps.addBinding(store, "win_main", 0);
    expect(bindings[1]).toEqual({ input: "tap", action: "act_touch" });
  });
});

describe("buttons and sliders", () => {
  it("a new button moves to a scene still to be chosen in a scene window and goes to the title in a common window", () => {
    const { store } = workshopStore();
    EditOps.addButton(store, "win_side");
    EditOps.addButton(store, "hud");
    expect(store.scene!.windows[1].buttons).toEqual([{ id: "btn", label: "ボタン", rect: { x: 24, y: 24, w: 88, h: 72 }, action: { type: "ui", action: { type: "gotoScene", id: "" } } }]);
    expect(store.commonWindows[0].buttons![1]).toMatchObject({ id: "btn", rect: { w: 422, h: 65 }, action: { type: "ui", action: { type: "gotoTitle" } } });
  });

  it("a button running an action that moves into a common window goes to the title instead, rescaled", () => {
    const { store } = workshopStore();
    EditOps.setButtonAction(store, "win_main", 0, "action");
    EditOps.moveButtonAcross(store, { windowId: "win_main", index: 0 }, { windowId: "hud", index: 0 });
    expect(store.commonWindows[0].buttons![0]).toMatchObject({ id: "btn_auto", rect: { x: 58, y: 22, w: 160, h: 60 }, action: { type: "ui", action: { type: "gotoTitle" } } });
  });

  // What each choice of the form's 動作 list stores, and the kind the list shows for it again: a choice
  // that names a target (a scene, an action) leaves it blank for the author rather than taking the first.
  it.each([
    ["gotoScene", { type: "ui", action: { type: "gotoScene", id: "" } }, "gotoScene"],
    ["action", { type: "action", id: "" }, "action"],
    ["toggleAuto", { type: "toggleAuto" }, "toggleAuto"],
    ["setAuto", { type: "setAuto", on: true }, "setAuto"],
    ["autoSpeedStep", { type: "autoSpeedStep", delta: -0.25 }, "autoSpeedStep"],
    ["ui", { type: "ui", action: { type: "openDialog", id: "dlg_config" } }, "ui"],
  ])("setButtonAction %s", (kind, action, shownAs) => {
    const { store } = workshopStore();
    EditOps.setButtonAction(store, "win_main", 0, kind);
    const stored = store.scene!.windows[0].buttons![0].action;
    expect(stored).toEqual(action);
    expect(buttonActionKind(stored)).toBe(shownAs);
  });

  it("a new action for a button is made, named after it and linked in one step; none in a common window", () => {
    const { store } = workshopStore();
    const before = store.scene!.actions.length;
    const button = store.scene!.windows[0].buttons![0];
    expect(EditOps.newActionForButton(store, "win_main", 0)).toBe(`act_${button.id}`);
    expect(button.action).toEqual({ type: "action", id: `act_${button.id}` });
    expect(store.scene!.actions.at(-1)).toEqual({ id: `act_${button.id}`, label: button.label, effects: [] });
    expect(store.undoDepth).toBe(1);
    store.undo();
    expect(store.scene!.actions.length).toBe(before);
    expect(EditOps.newActionForButton(store, "hud", 0)).toBeUndefined();
    expect(store.undoDepth).toBe(0);
  });

  it("addSlider follows the first param; duplicatePart copies a slider after itself", () => {
    const { store } = workshopStore();
    EditOps.addSlider(store, "win_side");
    expect(store.scene!.windows[1].sliders).toEqual([{ id: "slider", label: "速さ", param: "speed", min: 0, max: 2, initial: 1, rect: { x: 40, y: 40, w: 320, h: 26 } }]);
    EditOps.duplicatePart(store, "slider", "win_main", 0);
    expect(store.scene!.windows[0].sliders!.map((slider) => [slider.id, slider.label])).toEqual([
      ["slider_speed", "速さ"],
      ["slider_speed_copy", "速さのコピー"],
    ]);
    expect([store.lastEdit, store.selection]).toEqual(["スライダーを複製", { kind: "slider", windowId: "win_main", index: 1 }]);
  });
});
