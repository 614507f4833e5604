import { join } from "node:path";
import { describe, it } from "vitest";
import type { ProjectDoc, SceneDoc } from "../../engine/content/types";
import type { DrawingPage, SolidPictures } from "./drawingPage";
import { pagePerTest } from "./harness";
import { byte, expectColour, over } from "./pixels";

const fixture = pagePerTest(join(import.meta.dirname, "drawingPage.ts"));

const TOLERANCE = 3;

// Every test draws a 200 × 100 virtual screen on a 400 × 300 surface (scale 2, bars of 50 above and below)
// unless it says otherwise.

function projectDoc(more: Partial<ProjectDoc> = {}): ProjectDoc {
  return {
    formatVersion: "0.1",
    meta: { title: "印", virtualWidth: 200, virtualHeight: 100 },
    scenes: ["scenes/s.json"],
    defaultDifficulty: "normal",
    difficulties: [{ id: "normal", label: "ふつう", gainScale: {} }],
    gauges: [],
    states: [],
    flags: [{ id: "fl", label: "fl" }],
    ...more,
  };
}

function sceneDoc(more: Partial<SceneDoc> = {}): SceneDoc {
  return { id: "s", title: "場面", enabledGauges: [], assetScenes: [], windows: [], actions: [], reactions: [], dialogues: [], ...more };
}

const RED = [255, 0, 0];
const GREEN = [0, 255, 0];
const BLUE = [0, 0, 255];
const YELLOW = [255, 255, 0];
const BLACK = [0, 0, 0];

describe("speech bubbles", () => {
  const pictures: SolidPictures = {
    "common/c": { w: 4, h: 4, rgba: [1, 0, 0, 1] },
    "common/e": { w: 4, h: 4, rgba: [0, 1, 0, 1] },
    "common/m": { w: 4, h: 4, rgba: [0, 0, 1, 1] },
    "common/t": { w: 6, h: 4, rgba: [1, 1, 0, 1] },
  };
  const corners = { tl: "common/c", tr: "common/c", bl: "common/c", br: "common/c" };
  const edges = { top: "common/e", bottom: "common/e", left: "common/e", right: "common/e", center: "common/m", tailDown: "common/t" };
  // k = 2 × 0.75 = 1.5: corners 6 pixels, the bubble 60 × 30 from (40.6, 70.6), the text pushed out of the way.
  const look = { ...corners, ...edges, fixedSize: true, minW: 40, minH: 20, textDX: 200 };

  async function drawBubble(serifuBubble: object): Promise<Record<string, number[]>> {
    const setup = {
      project: projectDoc({ serifuBubble }),
      scene: sceneDoc({ background: { color: "#000000" }, serifuScale: 0.75, serifuFrames: [{ x: 20.3, y: 10.3 }] }),
      pictures,
    };
    return fixture.page.evaluate(({ project, scene, pictures }) => {
      const game = (window as unknown as DrawingPage).drawing.drawnGame(project, scene, { w: 400, h: 300 }, pictures);
      game.engine.update(16);
      game.engine.actions.active.bubbles.set("0", { text: "はい", until: Number.MAX_SAFE_INTEGER, speaker: "" });
      game.render();
      const at: Record<string, [number, number]> = {
        beforeLeft: [40, 75],
        tl: [41, 71],
        tlInner: [46, 76],
        top: [47, 74],
        left: [43, 77],
        center: [50, 85],
        bottom: [55, 98],
        br: [100, 100],
        afterRight: [101, 100],
        patch: [70, 96],
        tail: [70, 104],
      };
      return Object.fromEntries(Object.entries(at).map(([name, [x, y]]) => [name, game.pixel(x, y)]));
    }, setup);
  }

  it("meet at rounded edges, with the tail below and a patch of the centre over the seam", async () => {
    const pixels = await drawBubble(look);
    const expected: Record<string, number[]> = {
      beforeLeft: BLACK,
      tl: RED,
      tlInner: RED,
      top: GREEN,
      left: GREEN,
      center: BLUE,
      bottom: GREEN,
      br: RED,
      afterRight: BLACK,
      patch: BLUE,
      tail: YELLOW,
    };
    for (const [name, colour] of Object.entries(expected)) expectColour(pixels[name]!, colour, TOLERANCE);
  });

  it("without a corner draw no body, only the tail", async () => {
    const pixels = await drawBubble({ ...look, br: undefined });
    for (const name of ["tl", "top", "bottom", "br"]) expectColour(pixels[name]!, BLACK, TOLERANCE);
    expectColour(pixels.patch!, BLUE, TOLERANCE);
    expectColour(pixels.tail!, YELLOW, TOLERANCE);
  });
});

describe("the built-in dialogue box", () => {
  // A 400 × 300 virtual screen drawn as it is. Without bubble pictures: a box along the bottom, 9 from the
  // edges and three lines tall (y 193..291), its border 2 thick, the speaker's name on a tab of the border
  // colour above its top-left corner (x from 22, y 174..195).
  it("draws the line in a box of the project's colours, with the speaker's name on a tab", async () => {
    const setup = {
      project: projectDoc({ meta: { title: "枠", virtualWidth: 400, virtualHeight: 300 }, dialogueBox: { fill: "#204060", border: "#ff8000", text: "#ffffff" } }),
      scene: sceneDoc({ background: { color: "#000000" } }),
    };
    const pixels = await fixture.page.evaluate(({ project, scene }) => {
      const game = (window as unknown as DrawingPage).drawing.drawnGame(project, scene, { w: 400, h: 300 });
      game.engine.update(16);
      game.engine.actions.active.bubbles.set("0", { text: "水をあげよう", until: Number.MAX_SAFE_INTEGER, speaker: "ハナ" });
      game.render();
      return { inside: game.pixel(380, 280), border: game.pixel(10, 240), tab: game.pixel(25, 185), aboveBox: game.pixel(300, 170), belowBox: game.pixel(200, 295) };
    }, setup);
    expectColour(pixels.inside, [0x20, 0x40, 0x60].map((value) => byte((value / 255) * 0.9)), TOLERANCE);
    expectColour(pixels.border, [0xff, 0x80, 0x00], TOLERANCE);
    expectColour(pixels.tab, [0xff, 0x80, 0x00], TOLERANCE);
    expectColour(pixels.aboveBox, BLACK, TOLERANCE);
    expectColour(pixels.belowBox, BLACK, TOLERANCE);
  });
});

describe("hotspot outlines", () => {
  it("add the edges and a faint fill in the colour of the hotspot's state", async () => {
    const hotspot = (id: string, x: number, more: object = {}) => ({ id, label: "", shape: { type: "rect" as const, x, y: 20, w: 40, h: 20 }, bindings: [], ...more });
    const setup = {
      project: projectDoc(),
      scene: sceneDoc({
        background: { color: "#000000" },
        windows: [
          {
            id: "w",
            title: "w",
            rect: { x: 0, y: 0, w: 1, h: 1 },
            canvas: { w: 200, h: 100 },
            background: "none",
            layers: [],
            hotspots: [hotspot("plain", 10), hotspot("hovered", 60), hotspot("off", 110, { enabledWhen: { op: "flag", id: "fl", value: true } })],
          },
        ],
      }),
    };
    const pixels = await fixture.page.evaluate(({ project, scene }) => {
      const game = (window as unknown as DrawingPage).drawing.drawnGame(project, scene, { w: 400, h: 300 });
      game.engine.showHotspots = true;
      game.engine.hoverHotspot = game.engine.scene.windows[0]!.hotspots![1]!;
      game.render();
      // Canvas (x, 20) is surface (2x, 90); edges are 4 pixels thick.
      return [game.pixel(21, 100), game.pixel(40, 110), game.pixel(19, 100), game.pixel(121, 100), game.pixel(221, 100)];
    }, setup);
    const added = (colour: number[], alpha: number) => colour.map((value) => Math.min(255, byte(value * alpha)));
    expectColour(pixels[0]!, added([0.15, 0.65, 0.7], 0.64), TOLERANCE);
    expectColour(pixels[1]!, added([0.15, 0.65, 0.7], 0.04), TOLERANCE);
    expectColour(pixels[2]!, BLACK, TOLERANCE);
    expectColour(pixels[3]!, added([0.3, 0.95, 1], 1.05), TOLERANCE);
    expectColour(pixels[4]!, added([0.6, 0.25, 0.25], 0.64), TOLERANCE);
  });
});

describe("the edit grid", () => {
  it("draws a dark and a light line every step, stronger every fifth, only over the virtual screen", async () => {
    const setup = { project: projectDoc(), scene: sceneDoc({ background: { color: "#808080" } }) };
    const pixels = await fixture.page.evaluate(({ project, scene }) => {
      const game = (window as unknown as DrawingPage).drawing.drawnGame(project, scene, { w: 400, h: 300 });
      game.engine.grid = { size: 10 };
      game.render();
      return [game.pixel(20, 155), game.pixel(21, 155), game.pixel(100, 155), game.pixel(10, 155), game.pixel(20, 20)];
    }, setup);
    const grey = [128, 128, 128];
    const dark = [0.05, 0.11, 0.13].map(byte);
    const light = [0.86, 0.98, 1].map(byte);
    expectColour(pixels[0]!, over(dark, 0.07, grey), TOLERANCE);
    expectColour(pixels[1]!, over(light, 0.07 * 0.75, grey), TOLERANCE);
    expectColour(pixels[2]!, over(dark, 0.16, grey), TOLERANCE);
    expectColour(pixels[3]!, grey, TOLERANCE);
    expectColour(pixels[4]!, [0, 0, 0], TOLERANCE);
  });
});
