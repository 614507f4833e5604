import { describe, expect, it } from "vitest";
import { layoutConfirm } from "../confirmLayout";
import { measuringText, noPictures } from "../engineFixtures";
import { QuadBatch, type QuadParams } from "../QuadBatch";
import { drawUILayout } from "./drawUILayout";
import { Painter } from "./Painter";

/** Keeps the quads of textures that are texts (the measuring text source hands out fresh objects). */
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

describe("drawUILayout", () => {
  it("draws a button label too long for its button smaller, within the button", () => {
    const layout = layoutConfirm("移動しますか？", 1920, 1080, { yesLabel: "はい、いますぐ移動します。よろしくお願いします" });
    const batch = new RecordingBatch();
    const painter = new Painter(batch, {} as WebGLTexture);
    // Texts here are one line of 20 pixels high, 10 per character, whatever the wrap width.
    drawUILayout(painter, layout, { w: 1920, h: 1080 }, {}, 1, {
      virtual: { virtualWidth: 1920, virtualHeight: 1080 },
      text: measuringText(),
      pictures: noPictures,
      hoveredKey: null,
    });
    const yes = layout.pieces.find((piece) => piece.key === "yes" && piece.text)!.rect;
    const label = batch.drawn.find((quad) => quad.y > yes.y - 1 && quad.y < yes.y + yes.h && quad.w > 0 && quad.h < 20)!;
    expect(label.x).toBeGreaterThanOrEqual(yes.x);
    expect(label.x + label.w).toBeLessThanOrEqual(yes.x + yes.w + 1e-9);
  });
});
