import { describe, expect, it } from "vitest";

import { workshopStore } from "../fixtures/workshop";
import { EditOps } from "./EditOps";

describe("scenes", () => {
  it("addScene appends a scene with its path, activates and selects it; undo takes both back, each time showing where the scene was added from", () => {
    const { store } = workshopStore();
    expect(EditOps.addScene(store)).toBe("scene");
    expect(EditOps.addScene(store, "裏庭")).toBe("scene_2");
    expect(store.project.scenes).toEqual(["scenes/wheel.json", "scenes/kiln.json", "scenes/scene.json", "scenes/scene_2.json"]);
    expect([store.activeScene, store.scene?.title, store.selection, store.lastEdit]).toEqual([3, "裏庭", { kind: "scene", index: 3 }, "シーンを追加"]);
    store.undo();
    expect([store.scenes.length, store.activeScene, store.selection]).toEqual([3, 2, { kind: "scene", index: 2 }]);
    store.undo();
    expect([store.scenes.length, store.project.scenes.length, store.activeScene, store.selection]).toEqual([2, 2, 0, null]);
  });

  it("a new scene keeps its own file when the path list had fallen short", () => {
    const { store } = workshopStore();
    store.project.scenes.length = 1;
    EditOps.addScene(store);
    expect(store.serialize().map((file) => file.path)).toEqual(["project.json", "scenes/wheel.json", "scenes/kiln.json", "scenes/scene.json"]);
  });

  it("duplicateScene copies the active scene deeply under a fresh id and title", () => {
    const { store } = workshopStore();
    EditOps.duplicateScene(store);
    const [wheel, , copy] = store.scenes;
    expect([copy.id, copy.title, store.project.scenes[2], store.activeScene]).toEqual(["wheel_copy", "ろくろのコピー", "scenes/wheel_copy.json", 2]);
    expect(copy.windows[0]).toEqual(wheel.windows[0]);
    expect(copy.windows[0]).not.toBe(wheel.windows[0]);
  });

  it("removeScene takes its path along, moves the start scene and activates the scene now at its place", () => {
    const { store } = workshopStore();
    store.selectScene(1);
    EditOps.removeScene(store, "wheel");
    expect([store.scenes.map((scene) => scene.id), store.project.scenes, store.project.startScene, store.activeScene]).toEqual([
      ["kiln"],
      ["scenes/kiln.json"],
      "kiln",
      0,
    ]);
    EditOps.removeScene(store, "kiln");
    expect([store.scenes.length, store.undoDepth]).toEqual([1, 1]);
  });

  it("undo of removing the first scene brings back both scenes as they were", () => {
    const { store } = workshopStore();
    const before = JSON.stringify(store.serialize());
    EditOps.removeScene(store, "wheel");
    store.undo();
    expect(JSON.stringify(store.serialize())).toBe(before);
    store.redo();
    expect(store.scenes.map((scene) => scene.id)).toEqual(["kiln"]);
  });

  it("moveScene moves the path too and keeps the active scene active, also through undo and redo", () => {
    const { store } = workshopStore();
    EditOps.moveScene(store, 0, 1);
    expect([store.scenes.map((scene) => scene.id), store.project.scenes, store.scene?.id]).toEqual([
      ["kiln", "wheel"],
      ["scenes/kiln.json", "scenes/wheel.json"],
      "wheel",
    ]);
    store.undo();
    expect(store.scene?.id).toBe("wheel");
    store.redo();
    expect(store.scene?.id).toBe("wheel");
  });

  it("a new scene's file is fresh among the paths, also when a renamed scene kept the file of a copy's id", () => {
    const { store } = workshopStore();
    store.selectScene(0);
    EditOps.duplicateScene(store);
    EditOps.renameId(store, "scene", "wheel_copy", "pottery2");
    store.selectScene(0);
    EditOps.duplicateScene(store);
    expect([store.scenes.map((scene) => scene.id), store.project.scenes]).toEqual([
      ["wheel", "kiln", "pottery2", "wheel_copy"],
      ["scenes/wheel.json", "scenes/kiln.json", "scenes/wheel_copy.json", "scenes/wheel_copy_2.json"],
    ]);
    expect(new Set(store.serialize().map((file) => file.path)).size).toBe(5);
  });

  it("toggles asset groups and gauges of the active scene", () => {
    const { store } = workshopStore();
    EditOps.toggleAssetGroup(store, "common");
    EditOps.toggleGaugeInScene(store, "water");
    expect([store.scene?.assetScenes, store.scene?.enabledGauges]).toEqual([["wheel", "common"], ["form"]]);
    EditOps.toggleGaugeInScene(store, "water");
    expect(store.scene?.enabledGauges).toEqual(["form", "water"]);
    const depth = store.undoDepth;
    EditOps.toggleGaugeInScene(store, "dry");
    expect([store.scene?.enabledGauges, store.undoDepth]).toEqual([["form", "water"], depth]);
  });
});

describe("gauges, states and difficulties", () => {
  it("addGauge gives gauge, then gauge_2, scales it in every difficulty and enables it in the scene", () => {
    const { store } = workshopStore();
    EditOps.addGauge(store);
    EditOps.addGauge(store);
    const added = store.project.gauges[3];
    expect(added).toEqual({ id: "gauge_2", label: "新しいゲージ", min: 0, max: 100, initial: 0, color: "#46bdc6", thresholds: [] });
    expect(store.project.difficulties.map((difficulty) => difficulty.gainScale.gauge_2)).toEqual([1, 1]);
    expect(store.scene?.enabledGauges).toEqual(["water", "form", "gauge", "gauge_2"]);
    expect(store.selection).toEqual({ kind: "gauge", id: "gauge_2" });
  });

  it("removeGauge drops its factors in every difficulty and its place in every scene", () => {
    const { store } = workshopStore();
    EditOps.removeGauge(store, "water");
    expect(store.project.difficulties.map((difficulty) => [difficulty.gainScale, difficulty.decayScale])).toEqual([
      [{ form: 1 }, undefined],
      [{ form: 1 }, {}],
    ]);
    expect(store.scenes.map((scene) => scene.enabledGauges)).toEqual([["form"], []]);
  });

  it("addThreshold keeps thresholds sorted by level", () => {
    const { store } = workshopStore();
    store.edit("しきい値", () => (store.project.gauges[0].thresholds![0].at = 70));
    EditOps.addThreshold(store, "water");
    expect(store.project.gauges[0].thresholds!.map((threshold) => threshold.at)).toEqual([50, 70]);
  });

  it("addThresholdEffect shows the active scene's first window, and adds nothing in a scene without windows", () => {
    const { store } = workshopStore();
    EditOps.addThresholdEffect(store, "water", 0);
    expect(store.project.gauges[0].thresholds![0].effects[1]).toEqual({ type: "showWindow", window: "win_main" });
    store.edit("窓を消す", () => (store.scene!.windows = []));
    const depth = store.undoDepth;
    EditOps.addThresholdEffect(store, "water", 0);
    expect(store.undoDepth).toBe(depth);
  });

  it("addState and addStage name the stages", () => {
    const { store } = workshopStore();
    const id = EditOps.addState(store)!;
    EditOps.addStage(store, id);
    expect(store.project.states[3]).toEqual({
      id: "state",
      label: "新しいステート",
      type: "stage",
      initial: 0,
      reversible: true,
      stages: [{ label: "通常" }, { label: "段階1" }, { label: "段階2" }],
    });
  });

  it("removeDifficulty moves the default; the last difficulty stays", () => {
    const { store } = workshopStore();
    EditOps.removeDifficulty(store, "normal");
    expect([store.project.defaultDifficulty, store.project.difficulties.length]).toEqual(["hard", 1]);
    EditOps.removeDifficulty(store, "hard");
    expect([store.project.difficulties.length, store.undoDepth]).toEqual([1, 1]);
  });

  it("addDifficulty scales every gauge at 1", () => {
    const { store } = workshopStore();
    EditOps.addDifficulty(store);
    expect(store.project.difficulties[2]).toEqual({ id: "difficulty", label: "新しい難易度", gainScale: { water: 1, form: 1 } });
  });
});

describe("project lists with clean-up", () => {
  it("removeParam also removes the sliders that move it", () => {
    const { store } = workshopStore();
    store.edit("共通のスライダー", () => {
      store.commonWindows[0].sliders = [{ id: "s", rect: { x: 0, y: 0, w: 1, h: 1 }, min: 0, max: 1, initial: 0, param: "speed" }];
    });
    EditOps.removeParam(store, "speed");
    expect([store.scene?.windows[0].sliders, store.commonWindows[0].sliders]).toEqual([[], []]);
  });

  it("removeSetting also removes the dialog rows that switch it", () => {
    const { store } = workshopStore();
    EditOps.removeSetting(store, "showGuide");
    expect(store.project.ui?.dialogs[0].controls.map((control) => control.type)).toEqual(["button"]);
  });

  it("removeAudio takes the sound out of reactions (dropping an emptied se) and out of the scenes' ambience", () => {
    const { store } = workshopStore();
    store.edit("環境音", () => (store.scenes[1].amb = "se_touch"));
    EditOps.removeAudio(store, "se_touch");
    expect([store.scenes[0].reactions[0], store.scenes[1].amb]).toEqual([{ id: "react_splash" }, undefined]);
  });

  it("ensureAudioForFile finds the entry for a path without a step, else adds one named after the file", () => {
    const { store } = workshopStore();
    expect(EditOps.ensureAudioForFile(store, "audio/se/touch.wav")).toBe("se_touch");
    expect(store.undoDepth).toBe(0);
    store.setSelection({ kind: "flag", id: "dry" });
    expect(EditOps.ensureAudioForFile(store, "audio/amb/川 の-音.v2.ogg")).toBe("___-_.v2");
    expect(EditOps.ensureAudioForFile(store, "audio/se/se_touch.wav")).toBe("se_touch_2");
    expect(store.project.audio?.[1]).toEqual({ id: "___-_.v2", src: "audio/amb/川 の-音.v2.ogg", category: "se", volume: 1 });
    expect([store.lastEdit, store.selection]).toEqual(["音源を用意", { kind: "flag", id: "dry" }]);
  });

  it("addCommand points at the scene's first action", () => {
    const { store } = workshopStore();
    EditOps.addCommand(store);
    expect(store.scene?.commands).toEqual([{ id: "cmd", label: "新しいコマンド", action: "act_touch" }]);
  });
});

describe("moving and copying in lists", () => {
  it("moveInList moves by insertion point under the kind's label and selects the item", () => {
    const { store } = workshopStore();
    EditOps.moveInList(store, "state", 0, 3);
    expect(store.project.states.map((state) => state.id)).toEqual(["potStage", "wheel_mayu", "handPos"]);
    expect([store.lastEdit, store.selection]).toEqual(["ステートの並び替え", { kind: "state", id: "handPos" }]);
  });

  it.each([
    [1, 1],
    [1, 2],
    [7, 0],
  ])("moveInList from %i to %i records nothing", (from, to) => {
    const { store } = workshopStore();
    EditOps.moveInList(store, "gauge", from, to);
    expect(store.undoDepth).toBe(0);
  });

  it("duplicateInList copies after the item with a fresh id and both texts marked as copies", () => {
    const { store } = workshopStore();
    expect(EditOps.duplicateInList(store, "action", "act_touch")).toBe("act_touch_copy");
    expect(EditOps.duplicateInList(store, "setting", 0)).toBe("showGuide_copy");
    const copy = store.scene!.actions[1];
    expect([copy.label, copy.effects]).toEqual(["触るのコピー", store.scene!.actions[0].effects]);
    expect([store.lastEdit, store.selection]).toEqual(["設定値を複製", { kind: "setting", id: "showGuide_copy" }]);
    EditOps.duplicateInList(store, "dialogue", "talk_hello");
    expect(store.scene!.dialogues[1].label).toBe("あいさつのコピー");
  });
});
