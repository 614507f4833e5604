import type { Layer, TextDoc } from "../../engine/content/types";
import { partSelection } from "../store/Selection";
import type { StudioStore } from "../store/StudioStore";
import { findBox, type PartPlace } from "./box";
import { directTarget, inRange, moveItem, stepTarget } from "./listMoves";
import { moveAcross, type MoveRules, type PartTarget } from "./moveAcross";
import { step } from "./step";

const PLACEHOLDER_TEXT = "ここに文字";

function newText(value: string): TextDoc {
  return { value, size: 32, color: "#22282c" };
}

function layersOf(store: StudioStore, windowId: string, viewIndex?: number): Layer[] | undefined {
  return findBox(store, windowId, viewIndex)?.box.layers;
}

function layerAt(store: StudioStore, windowId: string, index: number, viewIndex?: number): Layer | undefined {
  const layers = layersOf(store, windowId, viewIndex);
  return inRange(layers, index) ? layers[index] : undefined;
}

function appendLayer(store: StudioStore, label: string, windowId: string, viewIndex: number | undefined, layer: Layer): void {
  step(store, label, () => {
    const layers = layersOf(store, windowId, viewIndex);
    if (!layers) return undefined;
    return () => {
      layers.push(layer);
      store.setSelection(partSelection("layer", windowId, layers.length - 1, viewIndex));
    };
  });
}

export function addLayer(store: StudioStore, windowId: string, viewIndex?: number): void {
  appendLayer(store, "レイヤーを追加", windowId, viewIndex, { name: "新しいレイヤー", part: "body", variants: [null], x: 0, y: 0 });
}

/** How far each further picture of one drop sits from the one before, so that none hides another. */
const DROP_CASCADE = 24;

/**
 * Picture layers at their natural size, centred on a point of the window's canvas, as one step; several
 * pictures cascade down and right from it. The last one is selected.
 */
export function addPictureLayers(store: StudioStore, windowId: string, at: { x: number; y: number }, pictureIds: readonly string[], viewIndex?: number): void {
  step(store, "画像を置く", () => {
    const layers = layersOf(store, windowId, viewIndex);
    if (!layers || pictureIds.length === 0) return undefined;
    return () => {
      pictureIds.forEach((id, order) => {
        const name = id.slice(id.lastIndexOf("/") + 1);
        layers.push({ name, part: "body", variants: [id], x: Math.round(at.x) + order * DROP_CASCADE, y: Math.round(at.y) + order * DROP_CASCADE, align: "center" });
      });
      store.setSelection(partSelection("layer", windowId, layers.length - 1, viewIndex));
    };
  });
}

export function addTextLayer(store: StudioStore, windowId: string, viewIndex?: number): void {
  appendLayer(store, "文字レイヤーを追加", windowId, viewIndex, {
    name: "文字",
    part: "text",
    variants: [],
    x: 0,
    y: 0,
    text: newText(PLACEHOLDER_TEXT),
  });
}

export function toggleLayerText(store: StudioStore, windowId: string, index: number, viewIndex?: number): void {
  step(store, "レイヤーの種類", () => {
    const layer = layerAt(store, windowId, index, viewIndex);
    if (!layer) return undefined;
    return () => {
      if (layer.text) delete layer.text;
      else layer.text = newText(layer.name || PLACEHOLDER_TEXT);
    };
  });
}

export function duplicateLayer(store: StudioStore, windowId: string, index: number, viewIndex?: number): void {
  step(store, "レイヤーを複製", () => {
    const layers = layersOf(store, windowId, viewIndex);
    if (!inRange(layers, index)) return undefined;
    return () => {
      const copy = structuredClone(layers[index]);
      copy.name = `${copy.name} のコピー`;
      layers.splice(index + 1, 0, copy);
      store.setSelection(partSelection("layer", windowId, index + 1, viewIndex));
    };
  });
}

export function removeLayer(store: StudioStore, windowId: string, index: number, viewIndex?: number): void {
  step(store, "レイヤーを削除", () => {
    const layers = layersOf(store, windowId, viewIndex);
    if (!inRange(layers, index)) return undefined;
    return () => {
      layers.splice(index, 1);
      store.setSelection({ kind: "window", windowId });
    };
  });
}

function reorderLayer(store: StudioStore, windowId: string, from: number, to: (length: number) => number | undefined, viewIndex?: number): void {
  step(store, "描画順の入れ替え", () => {
    const layers = layersOf(store, windowId, viewIndex);
    const target = layers && to(layers.length);
    if (!layers || target === undefined) return undefined;
    return () => {
      moveItem(layers, from, target);
      store.setSelection(partSelection("layer", windowId, target, viewIndex));
    };
  });
}

export function moveLayer(store: StudioStore, windowId: string, index: number, delta: number, viewIndex?: number): void {
  reorderLayer(store, windowId, index, (length) => stepTarget(length, index, delta), viewIndex);
}

export function moveLayerTo(store: StudioStore, windowId: string, from: number, to: number, viewIndex?: number): void {
  reorderLayer(store, windowId, from, (length) => directTarget(length, from, to), viewIndex);
}

const layerMoves: MoveRules<Layer> = {
  kind: "layer",
  sameBoxLabel: "描画順の入れ替え",
  otherBoxLabel: "レイヤーを別のウィンドウへ移す",
  list: (box) => box.layers,
  createList: (box) => box.layers,
  group: {
    of: (layer) => layer.group,
    set: (layer, group) => {
      if (group === undefined) delete layer.group;
      else layer.group = group;
    },
  },
  arrive: (layer, ratio) => {
    if (!ratio) return;
    layer.x = Math.round(layer.x * ratio.x);
    layer.y = Math.round(layer.y * ratio.y);
  },
};

export function moveLayerAcross(store: StudioStore, from: PartPlace, to: PartTarget): void {
  moveAcross(store, layerMoves, from, to);
}

export function addVariant(store: StudioStore, windowId: string, layerIndex: number, viewIndex?: number): void {
  step(store, "段階差分を追加", () => {
    const layer = layerAt(store, windowId, layerIndex, viewIndex);
    if (!layer) return undefined;
    return () => {
      layer.variants.push(null);
    };
  });
}

export function removeVariant(store: StudioStore, windowId: string, layerIndex: number, variant: number, viewIndex?: number): void {
  step(store, "段階差分を削除", () => {
    const layer = layerAt(store, windowId, layerIndex, viewIndex);
    if (!layer || !inRange(layer.variants, variant)) return undefined;
    return () => {
      layer.variants.splice(variant, 1);
    };
  });
}

/** `null` empties the slot; a slot holding a shifted picture keeps its shift. */
export function setVariantAsset(
  store: StudioStore,
  windowId: string,
  layerIndex: number,
  variant: number,
  assetId: string | null,
  viewIndex?: number,
): void {
  step(store, "素材を割り当て", () => {
    const layer = layerAt(store, windowId, layerIndex, viewIndex);
    if (!layer || !inRange(layer.variants, variant)) return undefined;
    return () => {
      const slot = layer.variants[variant];
      if (assetId !== null && typeof slot === "object" && slot !== null) slot.id = assetId;
      else layer.variants[variant] = assetId;
    };
  });
}
