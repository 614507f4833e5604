import { describe, expect, it } from "vitest";
import { layoutConfirm } from "./confirmLayout";
import { slotAt, type UILayout } from "./uiLayout";

const piece = (layout: UILayout, key: string) => layout.pieces.find((candidate) => candidate.key === key)!;

describe("layoutConfirm", () => {
  it("centres the default panel with the message above two buttons either side of the middle", () => {
    const layout = layoutConfirm("移動しますか？", 1920, 1080, {});
    expect(piece(layout, "panel").rect).toEqual({ x: 557, y: 432, w: 806, h: 216 });
    expect(piece(layout, "message")).toEqual({
      key: "message",
      rect: { x: 585, y: 494 - 26 * 1.4, w: 750, h: 52 },
      look: "title",
      text: "移動しますか？",
      center: true,
      size: undefined,
      // Up to the panel's top edge less half a margin: the message's middle lies 37.6 pixels below it.
      fitHeight: expect.closeTo(2 * 37.6, 6),
    });
    expect(piece(layout, "yes")).toMatchObject({ rect: { x: 728, y: 556, w: 220, h: 52 }, look: "buttonOn", text: "はい", size: 25 });
    expect(piece(layout, "no")).toMatchObject({ rect: { x: 972, y: 556, w: 220, h: 52 }, look: "button", text: "いいえ", size: 25 });
  });

  it('answers confirmYes on "はい", close on "いいえ" and on the backdrop, and nothing on the panel', () => {
    const layout = layoutConfirm("移動しますか？", 1920, 1080, {});
    const yes = piece(layout, "yes").rect;
    const no = piece(layout, "no").rect;
    expect(slotAt(layout, yes.x + 4, yes.y + 4)?.hit).toEqual({ do: "confirmYes" });
    expect(slotAt(layout, no.x + 4, no.y + 4)?.hit).toEqual({ do: "close" });
    expect(slotAt(layout, 8, 8)?.hit).toEqual({ do: "close" });
    expect(slotAt(layout, 960, 440)).toBeUndefined();
  });

  it("follows the confirm look's sizes, labels and positions", () => {
    const layout = layoutConfirm("やめますか？", 1920, 1080, {
      panelW: 700,
      panelH: 300,
      offsetY: 100,
      buttonW: 200,
      buttonH: 60,
      buttonGap: 40,
      buttonBottom: 30,
      messageY: 50,
      messageSize: 30,
      buttonLabelSize: 22,
      yesLabel: "やめる",
      noLabel: "続ける",
    });
    expect(piece(layout, "panel").rect).toEqual({ x: 610, y: 490, w: 700, h: 300 });
    expect(piece(layout, "message")).toMatchObject({ rect: { x: 638, y: 540, w: 644, h: 52 }, size: 30 });
    expect(piece(layout, "yes")).toMatchObject({ rect: { x: 740, y: 700, w: 200, h: 60 }, text: "やめる", size: 22 });
    expect(piece(layout, "no")).toMatchObject({ rect: { x: 980, y: 700, w: 200, h: 60 }, text: "続ける" });
  });

  it("takes the frame picture's size when the look gives none, and a taller button makes a taller panel", () => {
    expect(piece(layoutConfirm("?", 1920, 1080, {}, 640, 360), "panel").rect).toEqual({ x: 640, y: 360, w: 640, h: 360 });
    expect(piece(layoutConfirm("?", 1920, 1080, { buttonH: 80 }), "panel").rect.h).toBe(244);
  });
});
