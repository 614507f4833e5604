import type { AssetId, Layer } from "../../content/types";
import type { ConditionSubject } from "../../sim/condition";
import { isFiniteNumber, numberOr } from "../../sim/jsonValues";
import type { LayoutSources } from "./layoutSources";
import { listOf } from "./documentValues";

/** A layer variant as drawn: the picture and its shift in canvas pixels. */
export interface ResolvedVariant {
  id: AssetId;
  x: number;
  y: number;
}

/** A layer's size in canvas pixels before placement, its picture (none for text) and its offset. */
export interface NaturalSize {
  w: number;
  h: number;
  assetId: AssetId | null;
  offsetX: number;
  offsetY: number;
}

/**
 * The variant a layer shows: a "face" layer shows the face of the running reaction or line while there
 * is one (0 when that face has no variant); any other layer the value of its bound state, clamped.
 */
export function variantIndex(layer: Layer, face: number | null, world: Pick<ConditionSubject, "state">): number {
  const count = listOf(layer.variants).length;
  if (layer.part === "face" && face !== null) return Number.isInteger(face) && face >= 0 && face < count ? face : 0;
  const value = layer.boundTo === undefined ? 0 : Math.floor(numberOr(world.state(layer.boundTo), 0));
  return Math.max(0, Math.min(count - 1, value));
}

/** The entry at `index`: an asset id, an asset with an offset, or nothing (null, or not a picture entry). */
export function variantAt(layer: Layer, index: number): ResolvedVariant | null {
  const entry: unknown = listOf(layer.variants)[index];
  if (typeof entry === "string") return { id: entry, x: 0, y: 0 };
  if (typeof entry === "object" && entry !== null && "id" in entry && typeof entry.id === "string") {
    const { x, y } = entry as { x?: unknown; y?: unknown };
    return { id: entry.id, x: numberOr(x, 0), y: numberOr(y, 0) };
  }
  return null;
}

const isSet = (value: unknown): value is number => isFiniteNumber(value) && value > 0;

export function nudgeKey(layer: Layer, index: number): string {
  return `${layer.name}#${index}`;
}

/** The layer's natural size; nothing for a null variant, a picture not loaded or an empty text. */
export function naturalOf(layer: Layer, index: number, sources: LayoutSources): NaturalSize | null {
  const scale = numberOr(layer.scale, 1);
  if (layer.text) {
    const size = sources.textSize(layer);
    return size ? { w: size.w * scale, h: size.h * scale, assetId: null, offsetX: 0, offsetY: 0 } : null;
  }
  const variant = variantAt(layer, index);
  const picture = variant && sources.pictureSize(variant.id);
  if (!variant || !picture) return null;
  const { sizeW, sizeH } = layer;
  let w = picture.w * scale;
  let h = picture.h * scale;
  // An explicit display size replaces the scaled one; one side alone keeps the picture's aspect.
  if (isSet(sizeW) && isSet(sizeH)) [w, h] = [sizeW, sizeH];
  else if (isSet(sizeW)) [w, h] = [sizeW, (sizeW * picture.h) / picture.w];
  else if (isSet(sizeH)) [w, h] = [(sizeH * picture.w) / picture.h, sizeH];
  const nudge = sources.nudge(layer, index);
  return { w, h, assetId: variant.id, offsetX: variant.x + (nudge?.x ?? 0), offsetY: variant.y + (nudge?.y ?? 0) };
}
