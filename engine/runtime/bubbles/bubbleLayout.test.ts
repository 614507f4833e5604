import { describe, expect, it } from "vitest";
import type { BubbleLook, Size } from "../../content/types";
import { partSizesOf, type BubblePart } from "./bubblePieces";
import { bubbleLayout, bubbleSize } from "./bubbleLayout";
import { bubbleTail } from "./bubbleTail";
import { nineSlice } from "./nineSlice";
import { Engine, type TextSource } from "../Engine";
import { noPictures, recordingAudio, tinyGame } from "../engineFixtures";

const pictures: Record<string, Size> = { c10: { w: 10, h: 10 }, e: { w: 4, h: 4 }, tail: { w: 20, h: 12 } };
const full: BubbleLook = { tl: "c10", tr: "c10", bl: "c10", br: "c10", top: "e", bottom: "e", left: "e", right: "e", center: "e", tailDown: "tail", tailUp: "tail", tailLeft: "tail", tailRight: "tail" };
const sizesOf = (look: BubbleLook) => partSizesOf(look, (id) => pictures[id]);
const byPart = (pieces: { part: BubblePart; rect: unknown }[]) => Object.fromEntries(pieces.map((piece) => [piece.part, piece.rect]));

describe("nine-slice body", () => {
  it("rounds every edge so that pieces meet, in the order centre, edges, corners", () => {
    const pieces = nineSlice(sizesOf(full), 10.4, 20.6, 100.3, 50.2, 1.25);
    expect(pieces.map((piece) => piece.part)).toEqual(["center", "top", "bottom", "left", "right", "tl", "tr", "bl", "br"]);
    // Edges: x 10, 23, 98, 111; y 21, 33, 58, 71.
    expect(byPart(pieces)).toMatchObject({
      tl: { x: 10, y: 21, w: 13, h: 12 },
      top: { x: 23, y: 21, w: 75, h: 12 },
      center: { x: 23, y: 33, w: 75, h: 25 },
      br: { x: 98, y: 58, w: 13, h: 13 },
    });
  });

  it("leaves out the middle pieces of a bubble no larger than its corners, and draws nothing without a corner", () => {
    expect(nineSlice(sizesOf(full), 0, 0, 20, 20, 1).map((piece) => piece.part)).toEqual(["tl", "tr", "bl", "br"]);
    expect(nineSlice(sizesOf({ ...full, br: undefined }), 0, 0, 100, 50, 1)).toEqual([]);
  });
});

describe("bubble tail", () => {
  const bubble = { x: 100, y: 100, w: 200, h: 80 };
  // The seam patch is min(corner width × k, 4k + 1) = 5 deep; the tail reaches 3 into the bubble.
  it.each([
    // side, position, tail rectangle, patch rectangle
    ["down", 0.5, { x: 190, y: 177, w: 20, h: 12 }, { x: 190, y: 175, w: 20, h: 5 }],
    // At 1 the tail stops short of the bottom-right corner.
    ["down", 1, { x: 270, y: 177, w: 20, h: 12 }, { x: 270, y: 175, w: 20, h: 5 }],
    ["up", 0, { x: 110, y: 91, w: 20, h: 12 }, { x: 110, y: 100, w: 20, h: 5 }],
    ["left", 0.5, { x: 83, y: 134, w: 20, h: 12 }, { x: 100, y: 134, w: 5, h: 12 }],
    ["right", 0.5, { x: 297, y: 134, w: 20, h: 12 }, { x: 295, y: 134, w: 5, h: 12 }],
  ] as const)("on the %s side at %s", (side, position, tail, patch) => {
    const pieces = bubbleTail({ ...full, tailGap: 3 }, sizesOf(full), side, position, bubble, 1);
    expect(pieces.map((piece) => piece.rect)).toEqual([patch, tail]);
  });

  it("is left out when its picture is missing, and goes without a patch when there is no centre", () => {
    expect(bubbleTail({ ...full, tailLeft: undefined }, sizesOf({ ...full, tailLeft: undefined }), "left", 0.5, bubble, 1)).toEqual([]);
    const plain = { ...full, center: undefined };
    expect(bubbleTail(plain, sizesOf(plain), "down", 0.5, bubble, 1).map((piece) => piece.part)).toEqual(["tailDown"]);
  });
});

describe("bubble size and layout", () => {
  it("grows a two-line text to twice the padding plus the text, and keeps fixed sizes", () => {
    const text = { w: 120, h: 48, lines: 2 };
    expect(bubbleSize(full, sizesOf(full), text, 1)).toEqual({ w: 152, h: 64 });
    expect(bubbleSize({ ...full, minW: 200, maxH: 50 }, sizesOf(full), text, 1)).toEqual({ w: 200, h: 50 });
    expect(bubbleSize({ ...full, fixedSize: true, minW: 90 }, sizesOf(full), text, 2)).toEqual({ w: 180, h: 40 });
  });

  it("without all corners draws only the tail, with the text in place", () => {
    const look = { ...full, br: undefined };
    const layout = bubbleLayout(look, sizesOf(look), { w: 100, h: 20, lines: 1 }, { x: 10, y: 10, tail: "down", tailPos: 0.5, k: 1 });
    expect(layout.pieces.map((piece) => piece.part)).toEqual(["center", "tailDown"]);
    expect(layout.text).toEqual({ x: 26, y: 18 });
  });
});

describe("a bubble with maxW", () => {
  it("wraps its text within maxW less its padding, so that the text stays inside the bubble", () => {
    const scenes = tinyGame();
    scenes.project.serifuBubble = { tl: "b/tl", tr: "b/tr", bl: "b/bl", br: "b/br", maxW: 300, padX: 20 };
    scenes.scene.reactions = [{ id: "re_say", serifu: { pick: ["とても長いひとことがここに続いていきます"] } }];
    scenes.scene.actions.push({ id: "act_say", label: "", effects: [{ type: "reaction", id: "re_say" }] });
    const widths: number[] = [];
    const text: TextSource = {
      defaultFont: "sans-serif",
      get: (value, style = {}) => {
        if (value.startsWith("とても")) widths.push(style.maxWidth ?? Infinity);
        return { tex: {} as WebGLTexture, w: Math.min(10 * value.length, style.maxWidth ?? Infinity), h: 20, lines: 2 };
      },
      clearCache() {},
    };
    const engine = new Engine(scenes.project, scenes.scene, noPictures, text, undefined, { audio: recordingAudio(), clock: () => 1000 });
    engine.update(16);
    engine.fire("act_say", "main");
    engine.update(16);
    engine.render({ beginFrame() {}, endFrame() {}, draw() {} } as never, { w: 1000, h: 500 });
    expect(widths).toEqual([260]);
  });
});
