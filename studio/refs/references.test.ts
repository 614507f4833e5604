import { describe, expect, it } from "vitest";

import { sampleStore } from "../fixtures/sample";
import { workshopStore } from "../fixtures/workshop";
import type { StudioStore } from "../store/StudioStore";
import { EditOps } from "../ops/EditOps";

describe("finding references", () => {
  it("lists each place that holds a state once, in walk order, with its label", () => {
    const { store } = workshopStore();
    store.edit("もう一つ", () => (store.scene!.actions[1].requires = { op: "not", of: { op: "state", id: "handPos", cmp: "==", value: 0 } }));
    expect(EditOps.refSites(store, "state", "handPos")).toEqual([
      { site: { at: "state", id: "potStage" }, label: "ステート「器の段階」" },
      { site: { at: "ui" }, label: "共通UI" },
      { site: { at: "action", sceneId: "wheel", id: "act_touch" }, label: "アクション「触る」" },
      { site: { at: "action", sceneId: "wheel", id: "act_rest" }, label: "アクション「休む」" },
    ]);
  });

  it("labels parts by kind word and name, and a reaction without a label by its id", () => {
    const { store } = workshopStore();
    expect(EditOps.refSites(store, "state", "potStage")).toEqual([
      { site: { at: "layer", sceneId: "wheel", windowId: "win_main", index: 1 }, label: "レイヤー「器」" },
    ]);
    expect(EditOps.refSites(store, "audio", "se_touch")).toEqual([{ site: { at: "reaction", sceneId: "wheel", id: "react_splash" }, label: "リアクション「react_splash」" }]);
    expect(EditOps.refSites(store, "param", "speed")).toEqual([{ site: { at: "slider", sceneId: "wheel", windowId: "win_main", index: 0 }, label: "スライダー「速さ」" }]);
  });

  it("counts the places, as the used-by list shows them: project-wide kinds in every scene, scene kinds in the active scene", () => {
    const { store } = workshopStore();
    // Four references from three places: the wheel scene names the gauge twice.
    expect([EditOps.refCount(store, "gauge", "water"), EditOps.refSites(store, "gauge", "water").length]).toEqual([3, 3]);
    expect(EditOps.refCount(store, "action", "act_touch")).toBe(2);
    expect(EditOps.refCount(store, "dialogue", "talk_hello")).toBe(1);
    expect(EditOps.refCount(store, "reaction", "react_splash")).toBe(2);
    store.selectScene(1);
    expect([EditOps.refCount(store, "action", "act_touch"), EditOps.refSites(store, "dialogue", "talk_hello")]).toEqual([
      0,
      [{ site: { at: "action", sceneId: "kiln", id: "act_fire" }, label: "アクション「火を入れる」" }],
    ]);
    expect(EditOps.refCount(store, "reaction", "react_splash")).toBe(1);
  });

  it("gives the ids of a kind, scene kinds from the active scene and windows without the common ones", () => {
    const { store } = workshopStore();
    expect([EditOps.idsOf(store, "window"), EditOps.idsOf(store, "dialog"), EditOps.idsOf(store, "scene")]).toEqual([
      ["win_main", "win_side"],
      ["dlg_config"],
      ["wheel", "kiln"],
    ]);
  });
});

describe("going to a site", () => {
  it("activates the site's scene when it is another one and selects the place", () => {
    const { store } = workshopStore();
    EditOps.goToSite(store, { at: "action", sceneId: "kiln", id: "act_fire" });
    expect([store.activeScene, store.selection]).toEqual([1, { kind: "action", id: "act_fire" }]);
    EditOps.goToSite(store, { at: "layer", sceneId: "wheel", windowId: "win_main", index: 1, viewIndex: 0 });
    expect([store.activeScene, store.selection]).toEqual([0, { kind: "layer", windowId: "win_main", index: 1, viewIndex: 0 }]);
  });

  it.each([
    [{ at: "project" } as const, { kind: "project" }],
    [{ at: "scene", sceneId: "kiln" } as const, { kind: "scene", index: 1 }],
    [{ at: "slider", sceneId: "wheel", windowId: "win_main", index: 0 } as const, { kind: "slider", windowId: "win_main", index: 0 }],
    [{ at: "dialogue", sceneId: "wheel", id: "talk_hello" } as const, { kind: "dialogue", id: "talk_hello" }],
  ])("%o selects %o", (site, selection) => {
    const { store } = workshopStore();
    EditOps.goToSite(store, site);
    expect(store.selection).toEqual(selection);
  });
});

describe("renaming an id", () => {
  it("renames a state in a stage's requires, a layer's boundTo and a face roll part in one undo step", () => {
    const { store } = workshopStore();
    expect(EditOps.renameId(store, "state", "handPos", " hand_pos ")).toBeUndefined();
    const { project } = store;
    const roll = store.scene!.actions[0].effects[1].effects as { bands: { parts: { state: string }[] }[] }[];
    const renamed = () => [
      project.states[0].id,
      (project.states[1].stages![1].requires!.of as { id: string }[])[0].id,
      project.ui!.windows![0].layers[0].boundTo,
      roll[0].bands[0].parts[0].state,
    ];
    expect(renamed()).toEqual(["hand_pos", "hand_pos", "hand_pos", "hand_pos"]);
    expect([store.undoDepth, store.lastEdit]).toEqual([1, "IDを変える（handPos → hand_pos）"]);
    store.undo();
    expect(renamed()).toEqual(["handPos", "handPos", "handPos", "handPos"]);
  });

  it("renames a gauge's keys in every difficulty's scales and follows the selection", () => {
    const { store } = workshopStore();
    store.setSelection({ kind: "gauge", id: "water" });
    EditOps.renameId(store, "gauge", "water", "moisture");
    expect(store.project.difficulties.map((difficulty) => [difficulty.gainScale, difficulty.decayScale])).toEqual([
      [{ form: 1, moisture: 1 }, undefined],
      [{ form: 1, moisture: 1.6 }, { moisture: 2 }],
    ]);
    expect(store.scenes.map((scene) => scene.enabledGauges)).toEqual([["moisture", "form"], ["moisture"]]);
    expect([EditOps.refCount(store, "gauge", "water"), store.selection]).toEqual([0, { kind: "gauge", id: "moisture" }]);
  });

  it.each([
    ["", "IDが空です"],
    ["   ", "IDが空です"],
    ["hand pos", "IDに使えるのは 半角英数字と _ . : - です"],
    ["手", "IDに使えるのは 半角英数字と _ . : - です"],
    ["potStage", "「potStage」は同じ種類の中で既に使われています"],
  ])("refuses %j with its message", (text, message) => {
    const { store } = workshopStore();
    expect(EditOps.renameId(store, "state", "handPos", text)).toBe(message);
    expect(store.undoDepth).toBe(0);
  });

  it("accepts the typed id characters . : -", () => {
    const { store } = workshopStore();
    expect(EditOps.renameId(store, "flag", "dry", "dry.v2:a-b")).toBeUndefined();
    expect(store.project.gauges[0].thresholds![0].effects[0].id).toBe("dry.v2:a-b");
  });

  it("renames a window of the active scene and the selections inside it, leaving the other scene's window alone", () => {
    const { store } = workshopStore();
    store.setSelection({ kind: "layer", windowId: "win_main", index: 1 });
    EditOps.renameId(store, "window", "win_main", "win_wheel");
    expect([store.scene!.windows[0].id, store.scenes[1].windows[0].id, store.selection]).toEqual([
      "win_wheel",
      "win_main",
      { kind: "layer", windowId: "win_wheel", index: 1 },
    ]);
  });

  it("renames a dialogue within its scene only", () => {
    const { store } = workshopStore();
    EditOps.renameId(store, "dialogue", "talk_hello", "talk_intro");
    const [wheel, kiln] = store.scenes;
    expect([wheel.dialogues[0].id, wheel.onEnter, kiln.dialogues[0].id, kiln.actions[0].effects]).toEqual([
      "talk_intro",
      [{ type: "dialogue", id: "talk_intro" }],
      "talk_hello",
      [{ type: "dialogue", id: "talk_hello" }],
    ]);
  });

  it("renames a scene and the start scene, keeping its file", () => {
    const { store } = workshopStore();
    EditOps.renameId(store, "scene", "wheel", "potter");
    expect([store.scenes[0].id, store.project.startScene, store.project.scenes[0]]).toEqual(["potter", "potter", "scenes/wheel.json"]);
  });
});

describe("references on the sample", () => {
  const kilnAgain = (store: StudioStore) => {
    const button = store.scenes[3].windows[0].buttons!.find((candidate) => candidate.id === "btn_again")!;
    return button.action.type === "ui" && button.action.action.type === "gotoScene" ? button.action.action.id : undefined;
  };

  it("renaming a scene reaches the buttons of other scenes that go to it", () => {
    const store = sampleStore();
    expect(kilnAgain(store)).toBe("wheel");
    EditOps.renameId(store, "scene", "wheel", "potter_wheel");
    expect([kilnAgain(store), EditOps.refCount(store, "scene", "wheel")]).toEqual(["potter_wheel", 0]);
    store.undo();
    expect(kilnAgain(store)).toBe("wheel");
  });

  it("counts a reaction that only a gauge threshold plays", () => {
    const store = sampleStore();
    store.selectScene(1);
    expect(EditOps.refSites(store, "reaction", "re_dry").map((site) => site.label)).toContain("ゲージ「水分」");
  });

  it("renames a common window in every scene and keeps window ids apart from the common ones", () => {
    const store = sampleStore();
    expect(EditOps.refCount(store, "window", "pop_help")).toBe(4);
    expect(EditOps.renameId(store, "window", "pop_help", "ui_bar")).toBe("「ui_bar」は同じ種類の中で既に使われています");
    expect(EditOps.renameId(store, "window", "pop_help", "help")).toBeUndefined();
    expect([store.commonWindows[1].id, EditOps.refCount(store, "window", "help"), JSON.stringify(store.scenes).includes('"pop_help"')]).toEqual(["help", 4, false]);
    store.selectScene(1);
    expect(EditOps.renameId(store, "window", "wheel_main", "help")).toBe("「help」は同じ種類の中で既に使われています");
  });

  it("renames a gauge threshold's reaction unless another scene has a reaction of that id", () => {
    const thresholdReaction = (store: StudioStore) => store.project.gauges.find((gauge) => gauge.id === "water")!.thresholds![0].effects[0].id;
    const store = sampleStore();
    store.selectScene(1);
    EditOps.renameId(store, "reaction", "re_dry", "re_dry2");
    expect(thresholdReaction(store)).toBe("re_dry2");
    const shared = sampleStore();
    shared.selectScene(1);
    shared.edit("同じIDのリアクション", () => shared.scenes[2].reactions.push({ id: "re_dry", label: "乾いた（絵付け）" }));
    EditOps.renameId(shared, "reaction", "re_dry", "re_dry2");
    expect([thresholdReaction(shared), shared.scenes[1].reactions.some((reaction) => reaction.id === "re_dry2")]).toEqual(["re_dry", true]);
  });
});
