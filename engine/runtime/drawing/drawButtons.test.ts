import { describe, expect, it } from "vitest";
import type { Button, ProjectDoc, SceneDoc } from "../../content/types";
import { pictures, testEngine, windowDoc } from "../engineFixtures";
import { QuadBatch, type QuadParams } from "../QuadBatch";

/** Keeps every quad as drawn instead of sending it to a GPU. */
class RecordingBatch extends QuadBatch<WebGLTexture> {
  readonly drawn: Required<Pick<QuadParams, "x" | "y" | "w" | "h">>[] = [];

  constructor() {
    super(16);
  }

  override draw(texture: WebGLTexture | null | undefined, p: QuadParams): void {
    if (texture) this.drawn.push({ x: p.x, y: p.y, w: p.w, h: p.h });
  }

  protected present(): void {}
}

const project: ProjectDoc = {
  meta: { title: "ボタン", virtualWidth: 1000, virtualHeight: 500 },
  scenes: [],
  defaultDifficulty: "normal",
  difficulties: [{ id: "normal", label: "ふつう", gainScale: {} }],
  gauges: [],
  states: [],
  flags: [],
};

/**
 * Draws one 100 × 40 button at canvas (100, 100) on a surface where canvas pixels are surface pixels
 * and returns the caption's and the icon's quads. The test texts measure 10 pixels per character by 20.
 */
function captionAndIcon(more: Partial<Button>, iconSize: [w: number, h: number] = [10, 12]): { caption?: { x: number; w: number }; icon?: { x: number; y: number; w: number } } {
  const button: Button = { id: "b", label: "ab", rect: { x: 100, y: 100, w: 100, h: 40 }, action: { type: "handReset" }, buttonImage: "", ...more };
  const scene: SceneDoc = { id: "s", title: "s", enabledGauges: [], assetScenes: [], windows: [windowDoc("w", { background: "none", buttons: [button] })], actions: [], reactions: [], dialogues: [] };
  const { engine } = testEngine(project, scene, { textures: pictures({ icon: [10, 12] }) });
  engine.white = {} as WebGLTexture;
  const batch = new RecordingBatch();
  engine.render(batch, { w: 1000, h: 500 });
  // The face and its border are quads of the button's size or of its edges; the caption is 20 × 20.
  const caption = batch.drawn.find((quad) => quad.w === 20 && quad.h === 20);
  const icon = batch.drawn.find((quad) => quad.w === iconSize[0] && quad.h === iconSize[1]);
  return { caption: caption && { x: caption.x, w: caption.w }, icon: icon && { x: icon.x, y: icon.y, w: icon.w } };
}

describe("button captions and icons", () => {
  it.each([
    { name: "centred between the label paddings without an icon", more: {}, caption: 100 + 4 + (92 - 20) / 2, icon: undefined },
    { name: "at the left padding", more: { labelAlign: "left" as const }, caption: 104, icon: undefined },
    { name: "at the right padding", more: { labelAlign: "right" as const }, caption: 200 - 4 - 20, icon: undefined },
    { name: "right of a left icon", more: { iconImage: "icon", iconSide: "left" as const }, caption: 122 + (74 - 20) / 2, icon: 106 },
    { name: "left of the default right icon", more: { iconImage: "icon" }, caption: 104 + (74 - 20) / 2, icon: 200 - 6 - 10 },
    { name: "followed by the icon after it", more: { iconImage: "icon", iconSide: "afterText" as const }, caption: 104 + (76 - 20) / 2, icon: 104 + 28 + 20 + 6 },
  ])("places the caption $name", ({ more, caption, icon }) => {
    const drawn = captionAndIcon(more);
    expect(drawn.caption?.x).toBeCloseTo(caption, 9);
    expect(drawn.icon?.x).toBe(icon);
    if (icon !== undefined) expect(drawn.icon?.y).toBe(100 + (40 - 12) / 2);
  });

  it("sizes the icon by iconW and iconH and ignores an icon that is not loaded", () => {
    expect(captionAndIcon({ iconImage: "icon", iconW: 16, iconH: 8, iconPad: 0 }, [16, 8]).icon).toEqual({ x: 184, y: 116, w: 16 });
    expect(captionAndIcon({ iconImage: "missing" })).toEqual({ caption: { x: 104 + 36, w: 20 }, icon: undefined });
  });
});
