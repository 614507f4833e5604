import { join } from "node:path";
import { describe, expect, it } from "vitest";
import type { ProjectDoc, SceneDoc, WindowDoc } from "../../engine/content/types";
import type { DrawingPage, SolidPictures } from "./drawingPage";
import { pagePerTest } from "./harness";
import { byte, expectColour, over } from "./pixels";

const fixture = pagePerTest(join(import.meta.dirname, "drawingPage.ts"));

const rgb = (r: number, g: number, b: number) => [byte(r), byte(g), byte(b)];


function projectDoc(more: Partial<ProjectDoc> = {}): ProjectDoc {
  return {
    formatVersion: "0.1",
    meta: { title: "描画", virtualWidth: 200, virtualHeight: 100 },
    scenes: ["scenes/s.json"],
    defaultDifficulty: "normal",
    difficulties: [{ id: "normal", label: "ふつう", gainScale: {} }],
    gauges: [],
    states: [],
    flags: [],
    ...more,
  };
}

function sceneDoc(more: Partial<SceneDoc> = {}): SceneDoc {
  return { id: "s", title: "場面", enabledGauges: [], assetScenes: [], windows: [], actions: [], reactions: [], dialogues: [], ...more };
}

function windowDoc(id: string, more: Partial<WindowDoc> = {}): WindowDoc {
  return { id, title: id, rect: { x: 0, y: 0, w: 1, h: 1 }, canvas: { w: 200, h: 100 }, layers: [], ...more };
}

interface Setup {
  project: ProjectDoc;
  scene: SceneDoc;
  pictures?: SolidPictures;
}

// Unless a test says otherwise, the virtual screen of 200 × 100 is drawn on a 400 × 300 surface: scale
// 2, bars of 50 above and below.
// The bars are the engine's letterbox, black unless the studio sets its backdrop.
const CLEAR = [0, 0, 0];
const WINDOW_FILL = rgb(0.988, 0.992, 0.992);
const DARK = [0x20, 0x20, 0x20];

describe("the frame", () => {
  it("clears the bars, fills the virtual screen with the scene colour and each window with its own", async () => {
    const setup: Setup = {
      project: projectDoc(),
      scene: sceneDoc({
        background: { color: "204060" },
        windows: [windowDoc("plain", { rect: { x: 0, y: 0, w: 0.5, h: 1 } }), windowDoc("open", { rect: { x: 0.5, y: 0, w: 0.5, h: 1 }, background: "none" })],
      }),
    };
    const pixels = await fixture.page.evaluate(({ project, scene }) => {
      const game = (window as unknown as DrawingPage).drawing.drawnGame(project, scene, { w: 400, h: 300 });
      game.render();
      return [game.pixel(10, 10), game.pixel(50, 150), game.pixel(300, 150), game.pixel(300, 290)];
    }, setup);
    expectColour(pixels[0]!, CLEAR);
    expectColour(pixels[1]!, WINDOW_FILL);
    expectColour(pixels[2]!, [0x20, 0x40, 0x60]);
    expectColour(pixels[3]!, CLEAR);
  });

  it.each([
    { name: "brightness 0 covers the frame with black at 0.72", state: { brightness: 0 }, expected: over([0, 0, 0], 0.72, [128, 128, 128]) },
    { name: "brightness 1 covers it with white at 0.5", state: { brightness: 1 }, expected: over([255, 255, 255], 0.5, [128, 128, 128]) },
    { name: "the black veil of a fade covers it at its alpha", state: { fadeAlpha: 0.5 }, expected: over([0, 0, 0], 0.5, [128, 128, 128]) },
    { name: "the veil is not drawn while the studio edits", state: { fadeAlpha: 0.5, playing: false }, expected: [128, 128, 128] },
  ])("$name", async ({ state, expected }) => {
    const setup = { project: projectDoc(), scene: sceneDoc({ background: { color: "#808080" } }), state };
    const pixel = await fixture.page.evaluate(({ project, scene, state }) => {
      const game = (window as unknown as DrawingPage).drawing.drawnGame(project, scene, { w: 400, h: 300 });
      Object.assign(game.engine, state);
      game.render();
      return game.pixel(200, 150);
    }, setup);
    expectColour(pixel, expected);
  });

  it("dims the screen for a popup and draws it, faded in together, above an open dialog", async () => {
    const popup = windowDoc("pop", { rect: { x: 0.25, y: 0.25, w: 0.5, h: 0.5 }, background: "#00ff00", popup: true });
    const setup: Setup = {
      project: projectDoc({ ui: { windows: [popup], dialogs: [{ id: "d", title: "", width: 0.5, controls: [] }] } }),
      scene: sceneDoc({ background: { color: "#808080" } }),
    };
    const pixels = await fixture.page.evaluate(({ project, scene }) => {
      const game = (window as unknown as DrawingPage).drawing.drawnGame(project, scene, { w: 400, h: 300 });
      game.engine.openPopup("pop");
      const read = (fade: number) => {
        game.engine.popupFade = fade;
        game.render();
        return [game.pixel(10, 60), game.pixel(200, 150)];
      };
      const faded = [read(1), read(0.5)];
      game.engine.openDialog("d");
      game.engine.overlayFade = 1;
      return [...faded, read(1)];
    }, setup);
    const grey = [128, 128, 128];
    const green = [0, 255, 0];
    expectColour(pixels[0]![0]!, over([0, 0, 0], 0.45, grey));
    expectColour(pixels[0]![1]!, green);
    const halfDimmed = over([0, 0, 0], 0.225, grey);
    expectColour(pixels[1]![0]!, halfDimmed);
    expectColour(pixels[1]![1]!, over(green, 0.5, halfDimmed));
    // The dialog's backdrop lies beneath the popup's dimming; the popup covers the dialog's panel.
    expectColour(pixels[2]![0]!, over([0, 0, 0], 0.45, over(rgb(0.04, 0.06, 0.07), 0.72, grey)));
    expectColour(pixels[2]![1]!, green);
  });
});

describe("layers", () => {
  it("snaps pictures to whole pixels and draws them tinted, blended and faded as the layer says", async () => {
    const pictures: SolidPictures = {
      "s/red": { w: 10, h: 10, rgba: [1, 0, 0, 1] },
      "s/white": { w: 10, h: 10, rgba: [1, 1, 1, 1] },
      "s/grey": { w: 10, h: 10, rgba: [0.5, 0.5, 0.5, 1] },
    };
    const layer = (name: string, variant: string | null, x: number, more: object = {}) => ({ name, variants: [variant], x, y: 10.3, ...more });
    const setup: Setup = {
      project: projectDoc(),
      scene: sceneDoc({
        windows: [
          windowDoc("w", {
            background: "#202020",
            layers: [
              layer("snapped", "s/red", 10.3),
              layer("tinted", "s/white", 30, { tintable: true }),
              layer("added", "s/grey", 50, { blend: "add" }),
              layer("faded", "s/red", 70, { opacity: 0.5 }),
              layer("none", null, 90),
            ],
          }),
        ],
      }),
      pictures,
    };
    const pixels = await fixture.page.evaluate(({ project, scene, pictures }) => {
      const game = (window as unknown as DrawingPage).drawing.drawnGame(project, scene, { w: 400, h: 300 }, pictures);
      game.engine.tintEnabled = true;
      game.engine.tint = [0, 1, 0];
      game.render();
      // Canvas (10.3, 10.3, 10, 10) lands at surface (20.6, 70.6) to (40.6, 90.6), snapped to 21..41 and 71..91.
      return {
        snapped: [game.pixel(20, 80), game.pixel(21, 80), game.pixel(40, 80), game.pixel(41, 80), game.pixel(30, 70), game.pixel(30, 71)],
        others: [game.pixel(70, 80), game.pixel(110, 80), game.pixel(150, 80), game.pixel(190, 80)],
      };
    }, setup);
    const red = [255, 0, 0];
    expect(pixels.snapped.map((pixel) => pixel.slice(0, 3))).toEqual([DARK, red, red, DARK, DARK, red]);
    expectColour(pixels.others[0]!, [0, 255, 0]);
    expectColour(pixels.others[1]!, [0x20 + 128, 0x20 + 128, 0x20 + 128]);
    expectColour(pixels.others[2]!, over(red, 0.5, DARK));
    expectColour(pixels.others[3]!, DARK);
  });

  it("draws a text layer's text inside its box and nothing of an empty one", async () => {
    const text = (value: string, x: number) => ({ name: value || "empty", variants: [], x, y: 20, text: { value, size: 20, color: "#ffffff" } });
    const setup: Setup = {
      project: projectDoc(),
      scene: sceneDoc({ windows: [windowDoc("w", { background: "#202020", layers: [text("字", 10), text("", 100)] })] }),
    };
    const lit = await fixture.page.evaluate(({ project, scene }) => {
      const game = (window as unknown as DrawingPage).drawing.drawnGame(project, scene, { w: 400, h: 300 });
      game.render();
      // Counts bright pixels in the canvas square 10..40 × 20..50 and in the same square at x 100.
      const count = (x0: number) => {
        let bright = 0;
        for (let y = 90; y < 150; y++) for (let x = x0; x < x0 + 60; x++) if (game.pixel(x, y)[0]! > 160) bright++;
        return bright;
      };
      return [count(20), count(200)];
    }, setup);
    expect(lit[0]).toBeGreaterThan(20);
    expect(lit[1]).toBe(0);
  });
});

describe("buttons", () => {
  // Each button 40 × 20 canvas pixels (80 × 40 on the surface) without a caption, so its face shows whole.
  const button = (id: string, x: number, more: object = {}) => ({ id, label: "", rect: { x, y: 30, w: 40, h: 20 }, action: { type: "handReset" as const }, ...more });
  const plainFace = rgb(0.97, 0.98, 0.98);
  const cases = [
    { name: "a plain face and border where the button's empty picture key overrides the project's", more: { buttonImage: "" }, expected: plainFace, border: true },
    { name: "a disabled plain face", more: { buttonImage: "", enabledWhen: { op: "flag", id: "never" } }, expected: rgb(0.88, 0.89, 0.89), border: true },
    { name: "a hovered plain face", more: { buttonImage: "" }, hover: true, expected: rgb(0.9, 0.96, 0.97), border: true },
    { name: "the project's picture", more: {}, expected: [0, 0, 255], border: false },
    { name: "its own picture, darkened while pressed", more: { buttonImage: "s/red" }, press: true, expected: [byte(0.85), 0, 0], border: false },
  ];

  it.each(cases)("draws $name", async ({ more, expected, border, hover, press }) => {
    const setup: Setup = {
      project: projectDoc({ buttonImage: "s/blue" }),
      scene: sceneDoc({ windows: [windowDoc("w", { buttons: [button("b", 20, more)] })] }),
      pictures: { "s/red": { w: 4, h: 4, rgba: [1, 0, 0, 1] }, "s/blue": { w: 4, h: 4, rgba: [0, 0, 1, 1] } },
    };
    const pixels = await fixture.page.evaluate(
      ({ project, scene, pictures, hover, press }) => {
        const game = (window as unknown as DrawingPage).drawing.drawnGame(project, scene, { w: 400, h: 300 }, pictures);
        if (hover) game.engine.hoverButton = "b";
        if (press) game.engine.pressedButton = "b";
        game.render();
        // The button spans surface x 40..120 and y 110..150; its border is 3 pixels wide.
        return { face: game.pixel(80, 130), edge: game.pixel(41, 130) };
      },
      { ...setup, hover: hover === true, press: press === true },
    );
    expectColour(pixels.face, expected);
    expectColour(pixels.edge, border ? rgb(0.42, 0.55, 0.57) : expected);
  });

  it("takes the scene's picture before the project's and dims a used button", async () => {
    const setup: Setup = {
      project: projectDoc({ buttonImage: "s/blue" }),
      scene: sceneDoc({
        buttonImage: "s/red",
        windows: [windowDoc("w", { background: "#202020", buttons: [button("scene", 20), button("used", 100, { dimOnUse: true })] })],
      }),
      pictures: { "s/red": { w: 4, h: 4, rgba: [1, 0, 0, 1] }, "s/blue": { w: 4, h: 4, rgba: [0, 0, 1, 1] } },
    };
    const pixels = await fixture.page.evaluate(({ project, scene, pictures }) => {
      const game = (window as unknown as DrawingPage).drawing.drawnGame(project, scene, { w: 400, h: 300 }, pictures);
      game.engine.world.used.add("used");
      game.render();
      return [game.pixel(80, 130), game.pixel(240, 130)];
    }, setup);
    expectColour(pixels[0]!, [255, 0, 0]);
    expectColour(pixels[1]!, over([255, 0, 0], 0.5, DARK));
  });
});

describe("sliders", () => {
  it("puts the knob at the value's fraction and fades a locked slider", async () => {
    const slider = (id: string, y: number, more: object = {}) => ({ id, rect: { x: 20, y, w: 100, h: 20 }, min: 0, max: 1, initial: 0.25, param: "p", ...more });
    const setup: Setup = {
      project: projectDoc(),
      scene: sceneDoc({ windows: [windowDoc("w", { background: "#202020", sliders: [slider("free", 10), slider("locked", 60, { lockWhen: { op: "always" } })] })] }),
    };
    const pixels = await fixture.page.evaluate(({ project, scene }) => {
      const game = (window as unknown as DrawingPage).drawing.drawnGame(project, scene, { w: 400, h: 300 });
      game.render();
      // The knob is 10 × 20 canvas pixels at x 20 + 90 × 0.25 = 42.5: surface x 85..105; the track is a bar at mid-height.
      return { knob: game.pixel(95, 90), track: game.pixel(60, 90), beside: game.pixel(60, 75), locked: game.pixel(95, 175) };
    }, setup);
    expectColour(pixels.knob, rgb(0.27, 0.62, 0.66));
    expectColour(pixels.track, rgb(0.78, 0.82, 0.83));
    expectColour(pixels.beside, DARK);
    expectColour(pixels.locked, over(rgb(0.27, 0.62, 0.66), 0.35, DARK));
  });
});

describe("gauges", () => {
  const gauge = (id: string, y: number, more: object = {}) => ({ id, label: id, min: 0, max: 100, initial: 50, color: "#ff0000", rect: { x: 10, y, w: 100, h: 10 }, ...more });

  it("draws plain bars filled to their value, frozen ones faded, hidden ones only for the studio", async () => {
    const setup: Setup = {
      project: projectDoc({
        gauges: [gauge("plain", 5), gauge("frozen", 20), gauge("hidden", 35, { visibleWhen: { op: "flag", id: "never" } })],
      }),
      scene: sceneDoc({ background: { color: "#808080" }, enabledGauges: ["plain", "frozen", "hidden"] }),
    };
    const pixels = await fixture.page.evaluate(({ project, scene }) => {
      const game = (window as unknown as DrawingPage).drawing.drawnGame(project, scene, { w: 400, h: 300 });
      game.engine.world.frozen.add("frozen");
      game.render();
      // Bars span surface x 20..220; the fill starts 2 pixels in and reaches 22 + 196 × 0.5 = 120.
      const played = [game.pixel(30, 70), game.pixel(200, 70), game.pixel(30, 100), game.pixel(30, 130)];
      game.engine.showHiddenWindows = true;
      game.render();
      return [...played, game.pixel(30, 130), game.pixel(200, 130)];
    }, setup);
    const trough = rgb(0.8, 0.84, 0.845);
    expectColour(pixels[0]!, [255, 0, 0]);
    expectColour(pixels[1]!, trough);
    expectColour(pixels[2]!, over([255, 0, 0], 0.45, trough));
    expectColour(pixels[3]!, [128, 128, 128]);
    expectColour(pixels[4]!, over([255, 0, 0], 0.32, trough));
    expectColour(pixels[5]!, trough);
  });

  it("cuts a fill picture to the filled fraction and draws nothing of it when empty", async () => {
    const setup: Setup = {
      project: projectDoc({
        gauges: [gauge("half", 5, { fillImage: "s/fill" }), gauge("empty", 30, { initial: 0, fillImage: "s/fill" })],
      }),
      scene: sceneDoc({ background: { color: "#808080" }, enabledGauges: ["half", "empty"] }),
      pictures: { "s/fill": { w: 80, h: 10, rgba: [0, 0, 1, 1] } },
    };
    const pixels = await fixture.page.evaluate(({ project, scene, pictures }) => {
      const game = (window as unknown as DrawingPage).drawing.drawnGame(project, scene, { w: 400, h: 300 }, pictures);
      game.render();
      // The picture is 160 × 20 on the surface, centred on the bar's centre (120, 70): x 40..200, of which 40..120 is drawn.
      return [game.pixel(50, 70), game.pixel(118, 70), game.pixel(122, 70), game.pixel(60, 120)];
    }, setup);
    expectColour(pixels[0]!, [0, 0, 255]);
    expectColour(pixels[1]!, [0, 0, 255]);
    expectColour(pixels[2]!, [128, 128, 128]);
    expectColour(pixels[3]!, [128, 128, 128]);
  });
});

describe("the command list and dialog panels", () => {
  it("draws the open command list in the lower right and records its rows for presses", async () => {
    const setup: Setup = {
      project: projectDoc({ meta: { title: "描画", virtualWidth: 1000, virtualHeight: 500 } }),
      scene: sceneDoc({
        background: { color: "#808080" },
        commands: [
          { id: "cmd_a", label: "", action: "act_a" },
          { id: "cmd_b", label: "", action: "act_b" },
          { id: "cmd_hidden", label: "", action: "act_c", unlockWhen: { op: "flag", id: "never" } },
        ],
      }),
    };
    const drawn = await fixture.page.evaluate(({ project, scene }) => {
      const game = (window as unknown as DrawingPage).drawing.drawnGame(project, scene, { w: 1000, h: 500 });
      game.engine.commandsOpen = true;
      game.engine.hoverCommand = "cmd_b";
      game.render();
      const open = { rows: game.engine.commandRects, panel: game.pixel(560, 275), row: game.pixel(570, 290), hovered: game.pixel(570, 340) };
      game.engine.commandsOpen = false;
      game.render();
      return { ...open, closedRows: game.engine.commandRects };
    }, setup);
    // 2 rows: height 2 × 46 + 16 = 108, right edge 24 from the right, bottom 120 from the bottom.
    expect(drawn.rows).toEqual([
      { commandId: "cmd_a", rect: { x: 556, y: 280, w: 420, h: 46 } },
      { commandId: "cmd_b", rect: { x: 556, y: 326, w: 420, h: 46 } },
    ]);
    expectColour(drawn.panel, over(rgb(0.1, 0.16, 0.17), 0.94, [128, 128, 128]));
    expectColour(drawn.row, rgb(0.14, 0.26, 0.28));
    expectColour(drawn.hovered, rgb(0.2, 0.42, 0.45));
    expect(drawn.closedRows).toEqual([]);
  });

  it("draws a dialog's backdrop, panel, hovered close button and volume knob", async () => {
    const setup: Setup = {
      project: projectDoc({
        meta: { title: "描画", virtualWidth: 400, virtualHeight: 300 },
        ui: { dialogs: [{ id: "d", title: "", width: 0.5, controls: [{ type: "volume", label: "", category: "master" }] }] },
      }),
      scene: sceneDoc({ background: { color: "#808080" } }),
    };
    const drawn = await fixture.page.evaluate(({ project, scene }) => {
      const game = (window as unknown as DrawingPage).drawing.drawnGame(project, scene, { w: 400, h: 300 });
      game.engine.openDialog("d");
      game.engine.overlayFade = 1;
      game.engine.audio.setVolume("master", 0.75);
      game.render();
      const plain = { backdrop: game.pixel(10, 10), panel: game.pixel(110, 140), close: game.pixel(231, 78) };
      game.engine.hoverUi = "close";
      game.render();
      return { ...plain, hovered: game.pixel(231, 78), fill: game.pixel(140, 184), knob: game.pixel(230, 171), track: game.pixel(265, 184) };
    }, setup);
    // The panel is 200 × 178 at (100, 61); the close button 44 × 44 at (228, 75); the track 144 × 18 at (128, 175).
    expectColour(drawn.backdrop, over(rgb(0.04, 0.06, 0.07), 0.72, [128, 128, 128]));
    const backdropped = over(rgb(0.04, 0.06, 0.07), 0.72, [128, 128, 128]);
    expectColour(drawn.panel, over(rgb(0.13, 0.18, 0.19), 0.98, backdropped));
    expectColour(drawn.close, rgb(0.2, 0.28, 0.3));
    expectColour(drawn.hovered, rgb(0.26, 0.36, 0.38));
    expectColour(drawn.fill, rgb(0.27, 0.62, 0.66));
    expectColour(drawn.knob, rgb(0.88, 0.94, 0.95));
    expectColour(drawn.track, rgb(0.3, 0.35, 0.36));
  });
});
