import { describe, expect, it } from "vitest";
import type { ProjectDoc, SceneDoc, View } from "../../content/types";
import { button, fakeWorld, flagIs, pictureLayer, windowDoc } from "./fixtures";
import { ViewSelection } from "./ViewSelection";
import { allWindows, isCommonWindow, shownWindows, visibleWindows, windowById } from "./windowLists";

const project = {
  ui: { dialogs: [], windows: [windowDoc("common_bar"), windowDoc("menu_popup", { popup: true })] },
} as unknown as ProjectDoc;

function scene(more: Partial<SceneDoc> = {}): SceneDoc {
  return { windows: [windowDoc("win_main"), windowDoc("win_side", { visibleWhen: flagIs("f_side") })], ...more } as SceneDoc;
}

const ids = (windows: { id: string }[]) => windows.map((window) => window.id);

describe("window lists", () => {
  it("orders scene windows, then common windows, then open popups in opening order", () => {
    const popup = project.ui!.windows![1]!;
    expect(ids(allWindows(scene(), project, [popup]))).toEqual(["win_main", "win_side", "common_bar", "menu_popup"]);
    expect(ids(allWindows(scene({ hideCommonUi: true }), project, [popup]))).toEqual(["win_main", "win_side", "menu_popup"]);
    expect(isCommonWindow(project, popup)).toBe(true);
    expect(isCommonWindow(project, scene().windows[0]!)).toBe(false);
  });

  it("shows a window while its condition holds or once a threshold unlocked it, and every window in the studio's hidden view", () => {
    const world = fakeWorld();
    const windows = allWindows(scene(), project, []);
    expect(ids(visibleWindows(windows, world))).toEqual(["win_main", "common_bar"]);
    world.unlockedWindows.add("win_side");
    expect(ids(visibleWindows(windows, world))).toEqual(["win_main", "win_side", "common_bar"]);
    world.unlockedWindows.clear();
    world.flags.add("f_side");
    expect(ids(visibleWindows(windows, world))).toEqual(["win_main", "win_side", "common_bar"]);
    world.flags.clear();
    expect(ids(shownWindows(windows, world, true))).toEqual(ids(windows));
    expect(windowById(windows, "common_bar")).toBe(windows[2]);
  });
});

describe("ViewSelection", () => {
  const views: View[] = [
    { id: "front", title: "正面", layers: [pictureLayer("wheel", ["wheel/front"])], buttons: [button("btn_a", 10, 10)] },
    { id: "side", title: "横", layers: [] },
  ];
  const window = windowDoc("win_main", {
    layers: [pictureLayer("own", ["own"])],
    views,
    sliders: [
      { id: "s_all", rect: { x: 0, y: 0, w: 1, h: 1 }, min: 0, max: 1, initial: 0 },
      { id: "s_side", rect: { x: 0, y: 0, w: 1, h: 1 }, min: 0, max: 1, initial: 0, view: "side" },
    ],
  });

  it("shows the first view's lists in place of the window's own, missing lists as empty", () => {
    const selection = new ViewSelection();
    const content = selection.activeView(window);
    expect(content.layers.map((layer) => layer.name)).toEqual(["wheel"]);
    expect(content.buttons.map((b) => b.id)).toEqual(["btn_a"]);
    expect(content.hotspots).toEqual([]);
    expect(selection.activeView(windowDoc("plain", { layers: [pictureLayer("own", ["own"])] })).layers.map((l) => l.name)).toEqual(["own"]);
  });

  it("cycles views round, keeps sliders of the active view only, and forgets on clear", () => {
    const selection = new ViewSelection();
    expect(selection.presentSliders(window).map((s) => s.id)).toEqual(["s_all"]);
    expect(selection.cycleView(window)?.title).toBe("横");
    expect(selection.presentSliders(window).map((s) => s.id)).toEqual(["s_all", "s_side"]);
    expect(selection.cycleView(window)?.id).toBe("front");
    expect(selection.selectView(window, "side")).toBe(true);
    expect(selection.activeViewId(window)).toBe("side");
    selection.showViewForEdit(window, 5);
    expect(selection.viewIndex(window)).toBe(1);
    selection.clear();
    expect(selection.viewIndex(window)).toBe(0);
    expect(selection.cycleView(windowDoc("single", { views: [views[0]!] }))).toBeUndefined();
  });
});
