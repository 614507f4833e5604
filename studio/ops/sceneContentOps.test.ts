import { describe, expect, it } from "vitest";

import { workshopStore } from "../fixtures/workshop";
import { EditOps } from "./EditOps";

describe("effect lists by owner, list and path", () => {
  it("adds a gauge effect on the scene's first enabled gauge to the list the path reaches", () => {
    const { store } = workshopStore();
    const owner = { kind: "action", actionId: "act_touch" } as const;
    EditOps.addEffect(store, owner, "effects", [1]);
    expect(store.scene!.actions[0].effects[1].effects).toEqual([
      { type: "faceRoll", bands: [{ parts: [{ state: "handPos", options: [0, 1] }] }] },
      { type: "gauge", id: "water", add: 1, scaleByDifficulty: true },
    ]);
  });

  it("creates the scene's onEnter, a stage's onEnter and an action's onRefused on first use", () => {
    const { store } = workshopStore();
    store.selectScene(1);
    EditOps.addEffect(store, { kind: "scene" }, "effects", []);
    EditOps.addEffect(store, { kind: "stage", stateId: "potStage", stage: 1 }, "effects", []);
    EditOps.addEffect(store, { kind: "action", actionId: "act_fire" }, "onRefused", []);
    const effect = { type: "gauge", id: "water", add: 1, scaleByDifficulty: true };
    expect([store.scene!.onEnter, store.project.states[1].stages![1].onEnter, store.scene!.actions[0].onRefused]).toEqual([[effect], [effect], [effect]]);
  });

  it("does nothing when a path goes through an effect that holds no list, or past the list", () => {
    const { store } = workshopStore();
    const owner = { kind: "action", actionId: "act_touch" } as const;
    EditOps.addEffect(store, owner, "effects", [0]);
    EditOps.removeEffect(store, owner, "effects", [5]);
    EditOps.setEffectType(store, owner, "effects", [0, 0], "delay");
    EditOps.removeEffect(store, owner, "onRefused", [0]);
    expect([store.undoDepth, store.scene!.actions[0].onRefused]).toEqual([0, undefined]);
  });

  it("removes the effect at the last index of the path", () => {
    const { store } = workshopStore();
    EditOps.removeEffect(store, { kind: "action", actionId: "act_touch" }, "effects", [1, 0]);
    expect(store.scene!.actions[0].effects[1].effects).toEqual([]);
  });

  it.each([
    ["gauge", { type: "gauge", id: "water", add: 1, scaleByDifficulty: true }],
    ["setState", { type: "setState", id: "handPos", value: 1 }],
    ["toggleState", { type: "toggleState", id: "handPos", a: 0, b: 1 }],
    ["talk", { type: "talk", ids: [], advance: "auto" }],
    ["setFlag", { type: "setFlag", id: "dry", value: true }],
    ["reaction", { type: "reaction", id: "react_splash" }],
    ["dialogue", { type: "dialogue", id: "talk_hello" }],
    ["random", { type: "random", chance: 1, effects: [] }],
    ["delay", { type: "delay", ms: 500, effects: [] }],
    ["gotoScene", { type: "gotoScene", id: "kiln" }],
    ["setDifficulty", { type: "setDifficulty", id: "normal" }],
    ["speedStep", { type: "speedStep", delta: 0.25 }],
    ["undim", { type: "setHand", contact: "active" }],
  ])("setEffectType %s uses its template", (type, expected) => {
    const { store } = workshopStore();
    EditOps.setEffectType(store, { kind: "action", actionId: "act_touch" }, "effects", [0], type);
    expect(store.scene!.actions[0].effects[0]).toEqual(expected);
  });

  it("templates leave ids empty when the list that supplies them is empty", () => {
    const { store } = workshopStore();
    store.selectScene(1);
    EditOps.setEffectType(store, { kind: "action", actionId: "act_fire" }, "effects", [0], "reaction");
    expect(store.scene!.actions[0].effects[0]).toEqual({ type: "reaction", id: "" });
  });
});

describe("actions, reactions and dialogues", () => {
  it("toggles an action's requirement, refusal effects and first-time event", () => {
    const { store } = workshopStore();
    const action = store.scene!.actions[1];
    EditOps.toggleRequires(store, "act_rest");
    EditOps.toggleOnRefused(store, "act_rest");
    EditOps.toggleFirstTime(store, "act_rest");
    expect([action.requires, action.onRefused, action.firstTime]).toEqual([{ op: "always" }, [], { flag: "dry", reaction: "react_splash" }]);
    EditOps.toggleRequires(store, "act_rest");
    expect(action.requires).toBeUndefined();
  });

  it("adds a reaction with face and speech and switches its parts", () => {
    const { store } = workshopStore();
    EditOps.addReaction(store);
    EditOps.toggleReactionPart(store, "react", "face");
    EditOps.toggleReactionPart(store, "react", "sound");
    expect(store.scene!.reactions[1]).toEqual({ id: "react", label: "新しいリアクション", serifu: { pick: [""], ms: 1600 }, se: { pick: [] } });
  });

  it("adds a dialogue with one empty line, and adds, steps and removes lines", () => {
    const { store } = workshopStore();
    EditOps.addDialogue(store);
    EditOps.addDialogueLine(store, "talk");
    store.edit("セリフ", () => (store.scene!.dialogues[1].lines[1].text = "二行目"));
    EditOps.moveDialogueLine(store, "talk", 1, -1);
    EditOps.moveDialogueLine(store, "talk", 1, 1);
    expect(store.scene!.dialogues[1]).toEqual({ id: "talk", label: "新しい会話", lines: [{ speaker: "", text: "二行目" }, { speaker: "", text: "" }] });
    EditOps.removeDialogueLine(store, "talk", 0);
    expect(store.scene!.dialogues[1].lines).toEqual([{ speaker: "", text: "" }]);
  });
});

describe("common UI dialogs", () => {
  it("removeDialog also removes the common windows' buttons that open it", () => {
    const { store } = workshopStore();
    EditOps.removeDialog(store, "dlg_config");
    expect([store.project.ui?.dialogs, store.commonWindows[0].buttons]).toEqual([[], []]);
  });

  it.each([
    ["text", { type: "text", text: "説明文" }],
    ["volume", { type: "volume", category: "se", label: "効果音 音量" }],
    ["setting", { type: "setting", id: "showGuide" }],
    ["other", { type: "button", label: "ボタン", action: { type: "closeDialog" } }],
  ])("addDialogControl %s", (type, control) => {
    const { store } = workshopStore();
    EditOps.addDialogControl(store, "dlg_config", type);
    expect(store.project.ui?.dialogs[0].controls[2]).toEqual(control);
  });

  it("adds, copies and reorders dialogs and their rows", () => {
    const { store } = workshopStore();
    EditOps.addDialog(store);
    EditOps.duplicateDialog(store, "dlg_config");
    EditOps.moveDialogControl(store, "dlg_config", 0, 1);
    expect(store.project.ui?.dialogs.map((dialog) => [dialog.id, dialog.title])).toEqual([
      ["dlg_config", "設定"],
      ["dlg_config_copy", "設定のコピー"],
      ["dialog", "新しいダイアログ"],
    ]);
    expect(store.project.ui?.dialogs[0].controls.map((control) => control.type)).toEqual(["button", "setting"]);
  });
});
