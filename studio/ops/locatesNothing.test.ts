import { describe, expect, it } from "vitest";

import { workshopStore } from "../fixtures/workshop";
import type { StudioStore } from "../store/StudioStore";
import { EditOps } from "./EditOps";

const calls: [string, (store: StudioStore) => unknown][] = [
  ["removeScene of an unknown id", (store) => EditOps.removeScene(store, "garden")],
  ["moveScene out of range", (store) => EditOps.moveScene(store, 0, 2)],
  ["removeGauge of an unknown id", (store) => EditOps.removeGauge(store, "heat")],
  ["removeThreshold past the list", (store) => EditOps.removeThreshold(store, "water", 1)],
  ["addThreshold to an unknown gauge", (store) => EditOps.addThreshold(store, "heat")],
  ["removeStage of a state without that stage", (store) => EditOps.removeStage(store, "handPos", 2)],
  ["moveStageTo the same index", (store) => EditOps.moveStageTo(store, "handPos", 1, 1)],
  ["removeFlag of an unknown id", (store) => EditOps.removeFlag(store, "wet")],
  ["removeAudio of an unknown id", (store) => EditOps.removeAudio(store, "se_none")],
  ["duplicateInList past the list", (store) => EditOps.duplicateInList(store, "gauge", 5)],
  ["duplicateWindow of an unknown id", (store) => EditOps.duplicateWindow(store, "win_none")],
  ["setWindowCommon of a window that is already common", (store) => EditOps.setWindowCommon(store, "hud", true)],
  ["removeView of a window without views", (store) => EditOps.removeView(store, "win_main", 0)],
  ["addLayer to an unknown view", (store) => EditOps.addLayer(store, "win_main", 3)],
  ["moveLayer past the end", (store) => EditOps.moveLayer(store, "win_main", 1, 1)],
  ["moveLayerAcross from a missing layer", (store) => EditOps.moveLayerAcross(store, { windowId: "win_main", index: 9 }, { windowId: "win_side", index: 0 })],
  ["setVariantAsset past the variants", (store) => EditOps.setVariantAsset(store, "win_main", 0, 4, "a/b")],
  ["addGroup from a missing part", (store) => EditOps.addGroup(store, "win_main", undefined, "row", { kind: "button", index: 3 })],
  ["removeBinding past the bindings", (store) => EditOps.removeBinding(store, "win_main", 0, 1)],
  ["removeButton in a window without buttons", (store) => EditOps.removeButton(store, "win_side", 0)],
  ["removeSlider past the sliders", (store) => EditOps.removeSlider(store, "win_main", 1)],
  ["removeDialogControl past the rows", (store) => EditOps.removeDialogControl(store, "dlg_config", 2)],
  ["toggleRequires of an unknown action", (store) => EditOps.toggleRequires(store, "act_none")],
  ["toggleReactionPart of an unknown reaction", (store) => EditOps.toggleReactionPart(store, "react_none", "face")],
  ["removeDialogueLine past the lines", (store) => EditOps.removeDialogueLine(store, "talk_hello", 2)],
  ["addEffect to a missing stage", (store) => EditOps.addEffect(store, { kind: "stage", stateId: "handPos", stage: 5 }, "effects", [])],
  ["renameId of an unknown id", (store) => EditOps.renameId(store, "gauge", "heat", "heat2")],
  ["renameId to the same id", (store) => EditOps.renameId(store, "gauge", "water", " water ")],
];

describe("operations that locate nothing", () => {
  it.each(calls)("%s changes nothing and records no step", (_, call) => {
    const { store, notices } = workshopStore();
    const before = JSON.stringify(store.serialize());
    const version = store.version.value;
    call(store);
    expect([store.undoDepth, store.version.value, store.dirty, notices()]).toEqual([0, version, false, 0]);
    expect(JSON.stringify(store.serialize())).toBe(before);
  });
});
