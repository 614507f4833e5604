import type { WindowDoc } from "../../content/types";
import { isRecord, numberOr } from "../../sim/jsonValues";
import type { FrameView } from "./FrameView";
import { sizeOf } from "../layout/documentValues";
import { variantAt } from "../layout/layerVariant";
import type { ViewContent } from "../layout/ViewSelection";
import type { CanvasFit } from "../layout/windowFit";
import { WHITE, type Painter } from "./Painter";
import { canvasRectOnSurface, snappedToPixels } from "./surfaceRect";

/**
 * The active view's layers in document order. Pictures are snapped to whole pixels; texts are not, so
 * that their sub-pixel placement survives scaling.
 */
export function drawLayers(engine: FrameView, painter: Painter, window: WindowDoc, fit: CanvasFit, view: ViewContent, alpha: number): void {
  const canvas = sizeOf(window.canvas);
  for (const layer of view.layers) {
    if (!isRecord(layer) || !engine.holds(layer.visibleWhen)) continue;
    const group = engine.groupOf(layer, view);
    if (group && !engine.holds(group.visibleWhen)) continue;
    const index = engine.variantIndex(layer);
    const box = engine.layerBox(layer, index, canvas, view);
    if (!box) continue;
    let tex: WebGLTexture | undefined;
    let rect = canvasRectOnSurface(fit, box);
    if (layer.text) {
      tex = engine.layerTexture(layer)?.tex;
    } else {
      const variant = variantAt(layer, index);
      tex = variant ? engine.textureStore.get(variant.id)?.tex : undefined;
      rect = snappedToPixels(rect);
    }
    if (!tex) continue;
    const tint = engine.tintEnabled && layer.tintable === true ? engine.tint : WHITE;
    painter.texture(tex, rect.x, rect.y, rect.w, rect.h, tint, numberOr(layer.opacity, 1) * alpha, layer.blend ?? "normal");
  }
}
