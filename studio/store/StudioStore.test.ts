import { effect } from "@preact/signals";
import { afterEach, describe, expect, it, vi } from "vitest";

import type { SceneDoc } from "../../engine/content/types";
import { workshopStore } from "../fixtures/workshop";
import { History } from "./History";
import { SnapshotText } from "./SnapshotTexts";
import { StudioStore, TYPING_PAUSE_MS } from "./StudioStore";

function counters(store: StudioStore) {
  return { version: store.version.value, commit: store.commit, projectCommit: store.projectCommit };
}

function renameFirstGauge(store: StudioStore, label: string): void {
  store.edit(`ラベル ${label}`, () => {
    store.project.gauges[0].label = label;
  });
}

describe("an empty store", () => {
  it("ignores edits, transactions, undo and redo until a project is loaded", () => {
    const store = new StudioStore();
    let ran = false;
    store.edit("何か", () => (ran = true));
    store.beginTransaction("ドラッグ");
    store.endTransaction();
    store.undo();
    store.redo();
    store.touch("触る");
    expect(ran).toBe(false);
    expect([store.loaded, store.dirty, store.undoDepth, store.version.value]).toEqual([false, false, 0, 0]);
    expect(() => store.project).toThrow("プロジェクトがまだ読み込まれていません");
  });
});

describe("loading and switching scenes", () => {
  it("init resets the history and counts a load without calling the listener", () => {
    const { store, notices } = workshopStore();
    renameFirstGauge(store, "しめり");
    store.setSelection({ kind: "gauge", id: "water" });
    store.selectScene(1);
    const before = counters(store);
    const { project, scenes } = workshopStore().store;
    store.init(project, scenes, () => {});
    expect([store.dirty, store.undoDepth, store.redoDepth, store.activeScene, store.selection]).toEqual([false, 0, 0, 0, null]);
    expect(counters(store)).toEqual({ version: before.version + 1, commit: before.commit + 1, projectCommit: before.projectCommit + 1 });
    expect(notices()).toBe(2);
  });

  it("selectScene switches, clears the selection and notifies; an index outside the scenes is ignored", () => {
    const { store, notices } = workshopStore();
    store.setSelection({ kind: "action", id: "act_touch" });
    const before = counters(store);
    store.selectScene(1);
    expect([store.activeScene, store.scene?.id, store.selection, notices()]).toEqual([1, "kiln", null, 1]);
    expect(counters(store)).toEqual({ version: before.version + 1, commit: before.commit + 1, projectCommit: before.projectCommit + 1 });
    for (const outside of [2, -1, 0.5]) store.selectScene(outside);
    expect([store.activeScene, notices()]).toEqual([1, 1]);
  });

  it("looks windows up in the active scene first, then among the common windows", () => {
    const { store } = workshopStore();
    expect(store.windows.map((window) => window.id)).toEqual(["win_main", "win_side", "hud"]);
    expect(store.windowById("win_main")?.title).toBe("ろくろ台");
    expect(store.windowById("hud")?.title).toBe("ヘッダー");
    expect([store.isCommonWindow("hud"), store.isCommonWindow("win_main")]).toEqual([true, false]);
    store.selectScene(1);
    expect(store.windowById("win_main")?.title).toBe("窯の前");
  });

  it("makes views that read the documents depend on the version", () => {
    const { store } = workshopStore();
    const seen: string[] = [];
    const stop = effect(() => {
      seen.push(store.project.gauges[0].label);
    });
    renameFirstGauge(store, "しめり");
    store.undo();
    stop();
    expect(seen).toEqual(["水分", "しめり", "水分"]);
  });
});

describe("edit, undo and redo", () => {
  it("records a step, undoes and redoes it with the labels, and notifies each time", () => {
    const { store, notices } = workshopStore();
    renameFirstGauge(store, "しめり");
    expect([store.dirty, store.lastEdit, store.undoDepth, store.redoDepth, notices()]).toEqual([true, "ラベル しめり", 1, 0, 1]);
    store.undo();
    expect([store.project.gauges[0].label, store.lastEdit, store.undoDepth, store.redoDepth]).toEqual(["水分", "元に戻す: ラベル しめり", 0, 1]);
    expect(store.dirty).toBe(true);
    store.redo();
    expect([store.project.gauges[0].label, store.lastEdit, store.undoDepth, store.redoDepth, notices()]).toEqual(["しめり", "やり直す: ラベル しめり", 1, 0, 3]);
  });

  it("counts commit for every scope but project, and projectCommit for all", () => {
    const { store } = workshopStore();
    const start = counters(store);
    store.edit("a", () => {}, "project");
    store.edit("b", () => {}, "scene");
    store.edit("c", () => {});
    store.undo();
    store.undo();
    store.undo();
    expect(counters(store)).toEqual({ version: start.version + 6, commit: start.commit + 4, projectCommit: start.projectCommit + 6 });
  });

  it("keeps hundreds of steps and undoes every one of them back to the loaded text", () => {
    const { store } = workshopStore();
    const loaded = store.project.gauges[0].label;
    for (let step = 1; step <= 600; step++) renameFirstGauge(store, `#${step}`);
    expect(store.undoDepth).toBe(600);
    while (store.undoDepth > 0) store.undo();
    expect([store.project.gauges[0].label, store.redoDepth]).toEqual([loaded, 600]);
  });

  it("over its byte budget the history drops the oldest steps, counts a shared text once, and keeps the newest", () => {
    const text = (size: number) => new SnapshotText("x".repeat(size));
    const step = (project: SnapshotText) => ({ label: "", scope: "project" as const, reveal: { sceneId: undefined, selection: null }, at: 0, project });
    const history = new History(2_000);
    const shared = text(300);
    for (let round = 0; round < 6; round++) history.record(step(shared));
    expect(history.undoDepth).toBe(6);
    expect(history.heldBytes).toBeLessThan(700);
    for (let round = 0; round < 6; round++) history.record(step(text(300)));
    expect(history.heldBytes).toBeLessThanOrEqual(2_000);
    expect(history.undoDepth).toBeLessThan(12);
    history.record(step(text(5_000)));
    expect(history.undoDepth).toBe(1);
    history.popUndo();
    expect(history.heldBytes).toBe(0);
  });

  it("a new edit after an undo empties the redo stack", () => {
    const { store } = workshopStore();
    renameFirstGauge(store, "a");
    renameFirstGauge(store, "b");
    store.undo();
    renameFirstGauge(store, "c");
    const version = store.version.value;
    store.redo();
    expect([store.redoDepth, store.project.gauges[0].label, store.version.value]).toEqual([0, "c", version]);
  });

  it("restores in place: the project, the scene array and nested objects stay the same objects", () => {
    const { store } = workshopStore();
    const { project, scenes } = store;
    const [wheel, kiln] = scenes;
    const layer = wheel.windows[0].layers[1];
    const variants = layer.variants;
    store.edit("まとめて変える", () => {
      layer.x = 999;
      layer.variants = ["a", "b"];
      delete layer.boundTo;
      project.meta.title = "別名";
      scenes.pop();
    });
    store.undo();
    expect(store.project).toBe(project);
    expect(store.scenes).toBe(scenes);
    expect(scenes[0]).toBe(wheel);
    expect(wheel.windows[0].layers[1]).toBe(layer);
    expect(layer.variants).not.toBe(variants);
    expect([layer.x, layer.boundTo, layer.variants, project.meta.title]).toEqual([301, "potStage", ["wheel/pot0", { id: "wheel/pot1", x: 4, y: 0 }], "陶芸工房"]);
    expect(scenes[1]).toEqual(kiln);
  });

  it("undo of a scene addition restores the scene array and shows the scene it was added from", () => {
    const { store } = workshopStore();
    store.selectScene(1);
    store.edit("シーンを追加", () => {
      store.scenes.push({ ...store.scenes[1], id: "extra" } as SceneDoc);
      store.setActiveScene(2);
    });
    store.undo();
    expect([store.scenes.length, store.activeScene, store.scene?.id]).toEqual([2, 1, "kiln"]);
    store.redo();
    expect([store.scenes.length, store.scene?.id]).toEqual([3, "kiln"]);
  });

  it("an edit whose change throws puts the documents back, records nothing and passes the error on", () => {
    const { store, notices } = workshopStore();
    const before = store.serialize();
    expect(() =>
      store.edit("途中で失敗", () => {
        store.project.gauges[0].label = "半分";
        store.scenes.push({ ...store.scenes[0], id: "extra" });
        store.setActiveScene(2);
        throw new Error("失敗");
      }),
    ).toThrow("失敗");
    expect([store.serialize(), store.undoDepth, store.dirty, store.activeScene, notices()]).toEqual([before, 0, false, 0, 0]);
  });

  it("undo of a scene-scope step restores only that scene and makes it active again", () => {
    const { store } = workshopStore();
    store.selectScene(1);
    store.edit("窯の名前", () => (store.scene!.title = "大窯"), "scene");
    store.selectScene(0);
    store.project.meta.title = "保存されない変更";
    store.undo();
    expect([store.activeScene, store.scenes[1].title, store.project.meta.title]).toEqual([1, "窯", "保存されない変更"]);
    store.redo();
    expect(store.scenes[1].title).toBe("大窯");
  });
});

describe("undo shows where the change was made", () => {
  it("switches to the scene the step was made in and selects what was selected", () => {
    const { store } = workshopStore();
    store.selectScene(1);
    const chosen = { kind: "scene" as const, index: 1 };
    store.setSelection(chosen);
    store.edit("タイトル", () => (store.scene!.title = "新しい窯"));
    store.selectScene(0);
    store.setSelection({ kind: "gauge", id: "water" });
    store.undo();
    expect([store.activeScene, store.selection, store.scenes[1].title]).toEqual([1, chosen, "窯"]);
    store.selectScene(0);
    store.redo();
    expect([store.activeScene, store.selection, store.scenes[1].title]).toEqual([1, chosen, "新しい窯"]);
  });
});

describe("going to a step of the history", () => {
  it("goes back five steps and forward again in one action, each state byte-identical to when it was made", () => {
    const { store } = workshopStore();
    const states = [store.serialize()];
    for (const label of ["a", "b", "c", "d", "e", "f", "g"]) {
      renameFirstGauge(store, label);
      states.push(store.serialize());
    }
    const versions: number[] = [];
    const stop = effect(() => void versions.push(store.version.value));
    store.travelTo(2);
    stop();
    expect(store.serialize()).toEqual(states[2]);
    expect(versions).toHaveLength(2);
    expect(store.historySteps.done.map((step) => step.label)).toEqual(["ラベル a", "ラベル b"]);
    expect(store.historySteps.undone.map((step) => step.label)).toEqual(["ラベル c", "ラベル d", "ラベル e", "ラベル f", "ラベル g"]);

    store.travelTo(7);
    expect(store.serialize()).toEqual(states[7]);
    store.travelTo(0);
    expect(store.serialize()).toEqual(states[0]);
    store.travelTo(99);
    expect([store.undoDepth, store.redoDepth]).toEqual([7, 0]);
  });

  it("keeps each step's time through undo and redo", () => {
    const { store } = workshopStore();
    vi.spyOn(Date, "now").mockReturnValue(1_000);
    renameFirstGauge(store, "a");
    vi.spyOn(Date, "now").mockReturnValue(9_000);
    store.undo();
    expect(store.historySteps.undone[0]!.at).toBe(1_000);
    store.redo();
    expect(store.historySteps.done[0]!.at).toBe(1_000);
  });
});

describe("typing into a field", () => {
  afterEach(() => vi.useRealTimers());

  const type = (store: StudioStore, record: { label: string }, text: string) => {
    for (const character of text) store.edit("ラベル", () => (record.label += character), "project", { typing: { record, key: "label" } });
  };

  it("makes one step until the field is left or typing pauses; undo goes back to before the first keystroke", () => {
    vi.useFakeTimers();
    const { store } = workshopStore();
    const [water, heat] = store.project.gauges;
    const before = water.label;
    type(store, water, "abcd");
    expect([water.label, store.undoDepth]).toEqual([`${before}abcd`, 1]);
    vi.advanceTimersByTime(TYPING_PAUSE_MS + 1);
    type(store, water, "e");
    store.endTyping();
    type(store, water, "f");
    type(store, heat, "g");
    renameFirstGauge(store, "別の編集");
    type(store, store.project.gauges[0], "h");
    expect(store.undoDepth).toBe(6);
    for (let step = 0; step < 5; step++) store.undo();
    expect(water.label).toBe(`${before}abcd`);
    store.undo();
    expect([water.label, store.redoDepth]).toEqual([before, 6]);
  });

  it("a keystroke after an undo starts a new step and leaves the undone one undone", () => {
    const { store } = workshopStore();
    const water = store.project.gauges[0];
    const before = water.label;
    type(store, water, "ab");
    store.undo();
    type(store, water, "c");
    expect([water.label, store.undoDepth, store.redoDepth]).toEqual([`${before}c`, 1, 0]);
  });
});

describe("per-document texts", () => {
  it("an edit within one scene moves only that scene's version; undo and redo move it again and no other", () => {
    const { store } = workshopStore();
    const versions = () => [store.project, ...store.scenes].map((document) => store.documentVersion(document));
    const start = versions();
    const kiln = store.scenes[1];
    store.edit("タイトル", () => (kiln.title = "新しい窯"), "all", { within: [kiln] });
    const edited = versions();
    expect(edited.map((version, index) => version !== start[index])).toEqual([false, false, true]);
    store.undo();
    const undone = versions();
    expect(undone.map((version, index) => version !== edited[index])).toEqual([false, false, true]);
    expect(kiln.title).toBe("窯");
    store.redo();
    expect(kiln.title).toBe("新しい窯");
  });

  it("a change to a document outside a step's named documents is still caught by a step that covers everything", () => {
    const { store } = workshopStore();
    const wheel = store.scenes[0];
    store.edit("色", () => (store.project.gauges[0].color = "#123456"));
    store.edit("位置", () => (wheel.windows[0].layers[0].x = 7));
    store.undo();
    store.undo();
    expect([wheel.windows[0].layers[0].x, store.project.gauges[0].color]).not.toContain("#123456");
    expect(wheel.windows[0].layers[0].x).toBe(0);
  });
});

describe("transactions", () => {
  it("undo and redo during an open gesture first end it: the gesture is the step undone, and redo keeps it", () => {
    const { store } = workshopStore();
    const layer = store.scene!.windows[0].layers[0];
    store.edit("前の編集", () => (layer.y = 3));
    store.beginTransaction("矢印キーで移動");
    layer.x = 1;
    store.touch();
    store.undo();
    expect([layer.x, layer.y, store.undoDepth, store.redoDepth]).toEqual([0, 3, 1, 1]);
    store.redo();
    expect([layer.x, store.undoDepth, store.redoDepth]).toEqual([1, 2, 0]);
    store.endTransaction();
    expect(store.undoDepth).toBe(2);
  });

  it("a drag that moves records one step under its label and undoes in one go", () => {
    const { store } = workshopStore();
    const layer = store.scene!.windows[0].layers[0];
    store.beginTransaction("レイヤーを動かす");
    for (let x = 1; x <= 50; x++) {
      layer.x = x;
      store.touch();
    }
    store.endTransaction();
    expect([store.undoDepth, store.lastEdit]).toEqual([1, "レイヤーを動かす"]);
    store.undo();
    expect(layer.x).toBe(0);
  });

  it("a drag that ends where it started records nothing but leaves the document dirty", () => {
    const { store, notices } = workshopStore();
    const layer = store.scene!.windows[0].layers[0];
    store.beginTransaction("レイヤーを動かす");
    layer.x = 10;
    store.touch("ドラッグ中");
    layer.x = 0;
    store.touch();
    store.endTransaction();
    expect([store.undoDepth, store.dirty, store.lastEdit, notices()]).toEqual([0, true, "ドラッグ中", 2]);
  });

  it("a second beginTransaction keeps the first snapshot and label", () => {
    const { store } = workshopStore();
    const layer = store.scene!.windows[0].layers[0];
    store.beginTransaction("最初");
    layer.x = 5;
    store.beginTransaction("二番目");
    layer.x = 9;
    store.endTransaction();
    expect(store.lastEdit).toBe("最初");
    store.undo();
    expect(layer.x).toBe(0);
  });

  it("a cancelled gesture puts the documents back in place, records nothing and still notifies", () => {
    const { store, notices } = workshopStore();
    const window = store.scene!.windows[0];
    const layer = window.layers[0];
    const count = window.layers.length;
    store.beginTransaction("頂点を追加");
    layer.x = 30;
    window.layers.push({ ...layer, name: "足したもの" });
    store.touch();
    store.cancelTransaction();
    expect([layer.x, window.layers.length, store.undoDepth, notices()]).toEqual([0, count, 0, 2]);
    expect(store.scene!.windows[0].layers[0]).toBe(layer);
    store.endTransaction();
    expect(store.undoDepth).toBe(0);
  });

  it("endTransaction without an open transaction does nothing", () => {
    const { store } = workshopStore();
    const version = store.version.value;
    store.endTransaction();
    expect([store.version.value, store.undoDepth]).toEqual([version, 0]);
  });
});

describe("serialize", () => {
  it("writes project.json first, then each scene at its path or at scenes/<id>.json when the list is short", () => {
    const { store } = workshopStore();
    store.project.scenes.length = 1;
    expect(store.serialize().map((file) => file.path)).toEqual(["project.json", "scenes/wheel.json", "scenes/kiln.json"]);
  });

  it("writes canonical key order with unlisted keys last, two-space indentation and one final line feed", () => {
    const { store } = workshopStore();
    const kiln = store.serialize()[2].text;
    expect(kiln.startsWith('{\n  "id": "kiln",\n  "title": "窯",\n  "enabledGauges"')).toBe(true);
    expect(kiln.indexOf('"reactions"')).toBeLessThan(kiln.indexOf('"dialogues"'));
    expect(kiln.endsWith("}\n")).toBe(true);
    expect(kiln.endsWith("\n\n")).toBe(false);
  });

  it("markSaved clears dirty and keeps the history", () => {
    const { store } = workshopStore();
    renameFirstGauge(store, "しめり");
    store.markSaved();
    expect([store.dirty, store.undoDepth]).toEqual([false, 1]);
  });
});
