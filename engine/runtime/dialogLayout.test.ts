import { describe, expect, it } from "vitest";
import type { DialogControl, DialogDoc } from "../content/types";
import { controlHeight, layoutDialog, type DialogContext } from "./dialogLayout";
import { trackFraction } from "./trackFraction";
import { slotAt, type UILayout } from "./uiLayout";

const context: DialogContext = {
  difficulties: [
    { id: "easy", label: "やさしい", gainScale: {} },
    { id: "normal", label: "ふつう", gainScale: {} },
    { id: "hard", label: "むずかしい", gainScale: {} },
  ],
  difficultyId: "normal",
  sceneId: "wheel",
  setting: (id) => (id === "showGuide" ? 1 : 0),
  settingLabel: (id) => (id === "showGuide" ? "ガイド表示" : id),
  volume: (category) => (category === "master" ? 0.5 : 1),
  tint: () => 0.25,
  // Stands in for the World's test of `visibleWhen`: a button row with any condition is hidden.
  isVisible: (control) => control.type !== "button" || control.visibleWhen === undefined,
};

const gotoScene = (id: string) => ({ type: "gotoScene", id }) as const;

function config(extra: Partial<DialogDoc> = {}): DialogDoc {
  return {
    id: "dlg_config",
    title: "設定",
    width: 0.42,
    controls: [
      { type: "text", text: "遊び方を選びます" },
      { type: "volume", label: "音量", category: "master" },
      { type: "setting", id: "showGuide" },
      { type: "difficulty", label: "難易度" },
      { type: "button", label: "ろくろへ", action: gotoScene("wheel") },
    ],
    ...extra,
  };
}

const piece = (layout: UILayout, key: string) => layout.pieces.find((candidate) => candidate.key === key);
const slot = (layout: UILayout, key: string) => layout.slots.find((candidate) => candidate.key === key);

describe("controlHeight", () => {
  it.each<[DialogControl, number]>([
    [{ type: "text", text: "" }, 32],
    [{ type: "volume", label: "", category: "se" }, 52],
    [{ type: "tint", label: "" }, 52],
    [{ type: "setting", id: "x" }, 52],
    [{ type: "difficulty", label: "" }, 84],
    [{ type: "button", label: "", action: { type: "closeDialog" } }, 52],
  ])("%o is %d high", (control, height) => {
    expect(controlHeight(control)).toBe(height);
  });
});

describe("layoutDialog", () => {
  it("sizes a 0.42 dialog on 1920 × 1080 to 806 pixels, centred at x 557, with its height from the rows", () => {
    const layout = layoutDialog(config(), 1920, 1080, context);
    // 56 + 28 + (32 + 14) + (52 + 14) × 2 + (84 + 14) + (52 + 14) + 28
    expect(piece(layout, "panel")!.rect).toEqual({ x: 557, y: 313, w: 806, h: 454 });
    expect(piece(layout, "backdrop")!.rect).toEqual({ x: 0, y: 0, w: 1920, h: 1080 });
    expect(piece(layout, "title")).toEqual({ key: "title", rect: { x: 585, y: 329, w: 750, h: 40 }, look: "title", text: "設定", center: true, size: undefined });
    expect(piece(layout, "close")).toMatchObject({ rect: { x: 1291, y: 327, w: 44, h: 44 }, text: "×", look: "button" });
  });

  it("lays the rows out from the body top, each advancing by its height and the row gap", () => {
    const layout = layoutDialog(config({ textSize: 18 }), 1920, 1080, context);
    expect(piece(layout, "c0")).toMatchObject({ rect: { x: 585, y: 397, w: 750, h: 26 }, look: "note", text: "遊び方を選びます", size: 18 });
    expect(piece(layout, "c1:label")).toMatchObject({ rect: { x: 585, y: 443, w: 750, h: 26 }, text: "音量  50%" });
    expect(piece(layout, "c1:knob")).toMatchObject({ rect: { x: 585, y: 473, w: 750, h: 18 }, frac: 0.5 });
    expect(slot(layout, "c1")).toEqual({
      key: "c1",
      rect: { x: 585, y: 463, w: 750, h: 38 },
      hit: { do: "volume", category: "master", track: { x: 585, y: 473, w: 750, h: 18 } },
    });
    expect(piece(layout, "c2:label")).toMatchObject({ rect: { x: 585, y: 522, w: 590, h: 26 }, text: "ガイド表示" });
    expect(piece(layout, "c2")).toMatchObject({ rect: { x: 1185, y: 509, w: 150, h: 52 }, look: "buttonOn", text: "ON" });
    expect(slot(layout, "c2")!.hit).toEqual({ do: "toggleSetting", id: "showGuide" });
    expect(layout.pieces.filter((p) => p.key.startsWith("c3:") && p.look !== "label").map((p) => [p.rect.x, p.rect.y, p.rect.w, p.look, p.text])).toEqual([
      [585, 607, 242, "button", "やさしい"],
      [839, 607, 242, "buttonOn", "ふつう"],
      [1093, 607, 242, "button", "むずかしい"],
    ]);
    expect(slot(layout, "c3:2")!.hit).toEqual({ do: "setDifficulty", id: "hard" });
    expect(piece(layout, "c4")).toMatchObject({ rect: { x: 585, y: 673, w: 750, h: 52 }, look: "buttonOn", text: "ろくろへ" });
    expect(slot(layout, "c4")!.hit).toEqual({ do: "uiAction", action: gotoScene("wheel") });
  });

  it("reads an OFF setting, a tint row, a left title, its own label text and sizes", () => {
    const layout = layoutDialog(
      config({
        titleAlign: "left",
        titleSize: 40,
        buttonLabelSize: 20,
        controls: [
          { type: "setting", id: "muteAll", label: "消音" },
          { type: "tint", label: "色" },
          { type: "button", label: "窯へ", action: gotoScene("kiln") },
        ],
      }),
      1920,
      1080,
      context,
    );
    expect(piece(layout, "title")).toMatchObject({ center: false, size: 40 });
    expect(piece(layout, "c0")).toMatchObject({ look: "button", text: "OFF" });
    expect(piece(layout, "c0:label")!.text).toBe("消音");
    expect(piece(layout, "c1:label")!.text).toBe("色");
    expect(piece(layout, "c1:knob")!.frac).toBe(0.25);
    expect(slot(layout, "c1")!.hit).toMatchObject({ do: "tint" });
    expect(piece(layout, "c2")).toMatchObject({ look: "button", size: 20 });
  });

  it("answers the backdrop outside the panel, nothing on the panel's empty parts, and close on the × button", () => {
    const layout = layoutDialog(config(), 1920, 1080, context);
    const panel = piece(layout, "panel")!.rect;
    const close = piece(layout, "close")!.rect;
    expect(slotAt(layout, 8, 8)?.hit).toEqual({ do: "backdrop" });
    expect(slotAt(layout, panel.x + panel.w / 2, panel.y + panel.h - 6)).toBeUndefined();
    expect(slotAt(layout, close.x + 4, close.y + 4)?.hit).toEqual({ do: "close" });
    // Edges count as inside.
    expect(slotAt(layout, close.x + close.w, close.y + close.h)?.key).toBe("close");
  });

  it("has neither a close button nor a backdrop slot when not dismissable", () => {
    const layout = layoutDialog(config({ dismissable: false }), 1920, 1080, context);
    expect([piece(layout, "close"), slot(layout, "close"), slot(layout, "backdrop")]).toEqual([undefined, undefined, undefined]);
    expect(slotAt(layout, 8, 8)).toBeUndefined();
  });

  it("puts the visible buttons into a grid after all other rows", () => {
    const action = { type: "closeDialog" } as const;
    const layout = layoutDialog(
      config({
        buttonColumns: 2,
        buttonGap: 10,
        controls: [
          { type: "button", label: "一", action },
          { type: "button", label: "隠", action, visibleWhen: { op: "flag", id: "never", value: true } },
          { type: "text", text: "場所" },
          { type: "button", label: "二", action },
          { type: "button", label: "三", action },
        ],
      }),
      1920,
      1080,
      context,
    );
    // 56 + 28 + (32 + 14) + 2 × (52 + 14) + 28
    expect(piece(layout, "panel")!.rect.h).toBe(290);
    const top = piece(layout, "panel")!.rect.y + 84 + 46;
    expect(layout.pieces.filter((p) => /^b\d/.test(p.key)).map((p) => [p.key, p.text, p.rect])).toEqual([
      ["b0", "一", { x: 585, y: top, w: 370, h: 52 }],
      ["b1", "二", { x: 965, y: top, w: 370, h: 52 }],
      ["b2", "三", { x: 585, y: top + 62, w: 370, h: 52 }],
    ]);
    expect(piece(layout, "c0")!.text).toBe("場所");
  });

  it("adds a close button at the bottom for closeLabel, leaving room for it", () => {
    const layout = layoutDialog(config({ controls: [], closeLabel: "閉じる" }), 1920, 1080, context);
    const panel = piece(layout, "panel")!.rect;
    expect(panel.h).toBe(56 + 28 + 66 + 28);
    expect(piece(layout, "closeLabel")).toMatchObject({ rect: { x: 830, y: panel.y + panel.h - 28 - 52, w: 260, h: 52 }, text: "閉じる" });
    expect(slot(layout, "closeLabel")!.hit).toEqual({ do: "close" });
  });

  it("takes the panel size from panelW/panelH, else the frame picture, and shifts it by the offsets", () => {
    expect(piece(layoutDialog(config({ panelW: 600.4, panelH: 400, offsetX: 10, offsetY: -20.6 }), 1920, 1080, context, 900, 700), "panel")!.rect).toEqual({
      x: 670,
      y: 319,
      w: 600,
      h: 400,
    });
    expect(piece(layoutDialog(config(), 1920, 1080, context, 900, 700), "panel")!.rect).toEqual({ x: 510, y: 190, w: 900, h: 700 });
  });

  it("shows a volume of a category the mixer lacks as 0%, not NaN%", () => {
    const silent = { ...context, volume: () => undefined as unknown as number };
    const layout = layoutDialog(config({ controls: [{ type: "volume", label: "声", category: "voice" as never }] }), 1920, 1080, silent);
    expect([piece(layout, "c0:label")?.text, piece(layout, "c0:knob")?.frac]).toEqual(["声  0%", 0]);
  });

  it("gives rows to nothing it cannot draw", () => {
    const odd = { type: "chart", label: "?" } as unknown as DialogControl;
    const layout = layoutDialog(config({ controls: [odd, { type: "text", text: "a" }] }), 1920, 1080, context);
    expect(piece(layout, "c0")!.text).toBe("a");
    expect(layoutDialog({ id: "x", title: "x", width: 0.5 } as DialogDoc, 1920, 1080, context).slots.map((s) => s.key)).toEqual(["backdrop", "panel", "close"]);
  });
});

describe("trackFraction", () => {
  it("maps the ends of a volume track to 0 and 1, and clamps beyond them", () => {
    const track = (slot(layoutDialog(config(), 1920, 1080, context), "c1")!.hit as { track: { x: number; y: number; w: number; h: number } }).track;
    expect([trackFraction(track, track.x), trackFraction(track, track.x + track.w), trackFraction(track, track.x + track.w + 50), trackFraction(track, 0)]).toEqual([0, 1, 1, 0]);
  });
});
