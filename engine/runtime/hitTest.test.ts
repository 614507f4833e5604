import { describe, expect, it } from "vitest";
import type { Button, HotspotShape } from "../content/types";
import { pictures, testEngine, tinyGame, VIEWPORT, windowDoc } from "./engineFixtures";
import { shapeContains } from "./hitTest";

const button = (id: string, x: number, y: number, more: Partial<Button> = {}): Button => ({
  id,
  label: id,
  rect: { x, y, w: 100, h: 50 },
  action: { type: "action", id: "act_add" },
  ...more,
});

describe("shapeContains", () => {
  const triangle: HotspotShape = { type: "poly", points: [[0, 0], [100, 0], [0, 100]] };
  it.each<[string, HotspotShape, [number, number], boolean]>([
    ["a rectangle's edge", { type: "rect", x: 10, y: 10, w: 20, h: 20 }, [30, 30], true],
    ["beside a rectangle", { type: "rect", x: 10, y: 10, w: 20, h: 20 }, [30.01, 20], false],
    ["a circle's rim", { type: "circle", cx: 0, cy: 0, r: 5 }, [3, 4], true],
    ["outside a circle", { type: "circle", cx: 0, cy: 0, r: 5 }, [4, 4], false],
    ["inside a triangle", triangle, [20, 20], true],
    ["beyond a triangle's slope", triangle, [60, 60], false],
    [
      "the hole of a self-crossing star, by the even-odd rule",
      { type: "poly", points: [[50, 0], [79, 90], [2, 35], [98, 35], [21, 90]] },
      [50, 50],
      false,
    ],
  ])("%s", (_, shape, [x, y], expected) => {
    expect(shapeContains(shape, { x, y })).toBe(expected);
  });
});

describe("hitAt", () => {
  it("takes the earlier of two overlapping buttons, and skips hidden ones and those of a hidden group", () => {
    const scenes = tinyGame();
    scenes.scene.windows[0]!.buttons = [
      button("hidden", 0, 0, { visibleWhen: { op: "flag", id: "fl", value: true } }),
      button("grouped", 0, 0, { group: "grp" }),
      button("first", 50, 0),
      button("second", 0, 0),
    ];
    scenes.scene.windows[0]!.groups = [{ id: "grp", name: "grp", x: 0, y: 0, visibleWhen: { op: "flag", id: "fl", value: true } }];
    const { engine } = testEngine(scenes.project, scenes.scene);
    expect(engine.hitAt(60, 10, VIEWPORT)?.button?.id).toBe("first");
    expect(engine.hitAt(10, 10, VIEWPORT)?.button?.id).toBe("second");
  });

  it("passes a press through a transparent window to the one below, and stops at a window with a background", () => {
    const scenes = tinyGame();
    scenes.scene.windows[0]!.hotspots = [{ id: "hs_below", label: "", shape: { type: "circle", cx: 500, cy: 250, r: 50 }, bindings: [] }];
    scenes.scene.windows.push(windowDoc("glass", { background: "none" }));
    const { engine } = testEngine(scenes.project, scenes.scene);
    expect(engine.hitAt(500, 250, VIEWPORT)?.hotspot?.id).toBe("hs_below");
    scenes.scene.windows[1]!.background = "#ffffff";
    const hit = engine.hitAt(500, 250, VIEWPORT);
    expect([hit?.window.id, hit?.hotspot]).toEqual(["glass", undefined]);
  });

  it("lets a press through a disabled hotspot to the next one", () => {
    const scenes = tinyGame();
    scenes.scene.windows[0]!.hotspots = [
      { id: "off", label: "", shape: { type: "rect", x: 0, y: 0, w: 100, h: 100 }, enabledWhen: { op: "flag", id: "fl", value: true }, bindings: [] },
      { id: "on", label: "", shape: { type: "rect", x: 0, y: 0, w: 100, h: 100 }, bindings: [] },
    ];
    const { engine } = testEngine(scenes.project, scenes.scene);
    expect(engine.hitAt(50, 50, VIEWPORT)?.hotspot?.id).toBe("on");
  });

  it("maps the surface through the screen and window fits", () => {
    const scenes = tinyGame();
    // Half the screen, its 200 × 100 canvas fitted with bands above and below.
    scenes.scene.windows = [windowDoc("half", { rect: { x: 0.5, y: 0, w: 0.5, h: 1 }, canvas: { w: 200, h: 100 } })];
    const { engine } = testEngine(scenes.project, scenes.scene);
    // A 2000 × 1500 surface: scale 2, the virtual screen at y 250..1250.
    expect(engine.toCanvas(1500, 750, { w: 2000, h: 1500 })).toEqual({ windowId: "half", x: 100, y: 50 });
    expect(engine.toCanvas(900, 750, { w: 2000, h: 1500 })).toBeNull();
  });
});

describe("slider grab area", () => {
  const slider = { id: "sl", rect: { x: 100, y: 100, w: 200, h: 10 }, min: 0, max: 1, initial: 0.5, knobImage: "knob" };

  it("reaches 8 pixels past the ends and half the knob's height plus 4 from the middle", () => {
    const scenes = tinyGame();
    scenes.scene.windows[0]!.sliders = [slider];
    const { engine } = testEngine(scenes.project, scenes.scene, { textures: pictures({ knob: [20, 40] }) });
    const window = scenes.scene.windows[0]!;
    const found = (x: number, y: number) => engine.findSliderIn(window, { x, y })?.id ?? null;
    expect([found(92, 105), found(91, 105), found(308, 105)]).toEqual(["sl", null, "sl"]);
    expect([found(200, 129), found(200, 130)]).toEqual(["sl", null]);
  });

  it("cannot be grabbed while its lock holds or from another view", () => {
    const scenes = tinyGame();
    scenes.scene.windows[0]!.sliders = [
      { ...slider, lockWhen: { op: "always" } },
      { ...slider, id: "elsewhere", view: "v2" },
    ];
    scenes.scene.windows[0]!.views = [
      { id: "v1", title: "1", layers: [] },
      { id: "v2", title: "2", layers: [] },
    ];
    const { engine } = testEngine(scenes.project, scenes.scene);
    expect(engine.findSliderIn(scenes.scene.windows[0]!, { x: 200, y: 105 })).toBeNull();
    engine.cycleView("main");
    expect(engine.findSliderIn(scenes.scene.windows[0]!, { x: 200, y: 105 })?.id).toBe("elsewhere");
    expect(engine.statusLine).toBe("画角: 2");
  });
});
