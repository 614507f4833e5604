import type { Binding, Hotspot } from "../../engine/content/types";
import { partSelection } from "../store/Selection";
import type { StudioStore } from "../store/StudioStore";
import { findBox, type BoxPlace, type PartPlace } from "./box";
import { freshId, idsIn } from "./freshId";
import { addActionFor } from "./actionOps";
import { inRange } from "./listMoves";
import { moveAcross, type MoveRules } from "./moveAcross";
import { step } from "./step";


// Hotspots run the scene's actions, so a common window (laid over every scene) never takes one.
function sceneBox(store: StudioStore, windowId: string, viewIndex?: number): BoxPlace | undefined {
  const place = findBox(store, windowId, viewIndex);
  return place && !place.common ? place : undefined;
}

function hotspotAt(store: StudioStore, windowId: string, index: number, viewIndex?: number): Hotspot | undefined {
  const hotspots = findBox(store, windowId, viewIndex)?.box.hotspots;
  return inRange(hotspots, index) ? hotspots[index] : undefined;
}

export function addHotspot(store: StudioStore, windowId: string, viewIndex?: number): void {
  step(store, "当たり判定を追加", () => {
    const place = sceneBox(store, windowId, viewIndex);
    const scene = store.scene;
    if (!place || !scene) return undefined;
    return () => {
      const hotspots = (place.box.hotspots ??= []);
      const id = freshId("hs", idsIn(hotspots));
      const action = addActionFor(scene, id, "触れたとき");
      const { w, h } = place.window.canvas;
      hotspots.push({
        id,
        label: "新しい当たり判定",
        shape: { type: "rect", x: Math.round(w * 0.25), y: Math.round(h * 0.35), w: Math.round(w * 0.5), h: Math.round(h * 0.3) },
        cursor: "touch",
        bindings: [{ input: "tap", action }],
      });
      store.setSelection(partSelection("hotspot", windowId, hotspots.length - 1, viewIndex));
    };
  });
}

/** Removes the hotspot; its action stays in the scene. */
export function removeHotspot(store: StudioStore, windowId: string, index: number, viewIndex?: number): void {
  step(store, "当たり判定を削除", () => {
    const hotspots = findBox(store, windowId, viewIndex)?.box.hotspots;
    if (!inRange(hotspots, index)) return undefined;
    return () => {
      hotspots.splice(index, 1);
      store.setSelection({ kind: "window", windowId });
    };
  });
}

const hotspotMoves: MoveRules<Hotspot> = {
  kind: "hotspot",
  sameBoxLabel: "判定の並び替え",
  otherBoxLabel: "判定を別のウィンドウへ移す",
  list: (box) => box.hotspots,
  createList: (box) => (box.hotspots ??= []),
  refusesTarget: (target) => target.common,
  arrive: (hotspot, ratio) => {
    if (!ratio || hotspot.shape.type !== "rect") return;
    const shape = hotspot.shape;
    shape.x = Math.round(shape.x * ratio.x);
    shape.y = Math.round(shape.y * ratio.y);
    shape.w = Math.round(shape.w * ratio.x);
    shape.h = Math.round(shape.h * ratio.y);
  },
};

export function moveHotspotAcross(store: StudioStore, from: PartPlace, to: PartPlace): void {
  moveAcross(store, hotspotMoves, from, to);
}

export function addBinding(store: StudioStore, windowId: string, hotspotIndex: number, viewIndex?: number): void {
  step(store, "入力の割り当てを追加", () => {
    const hotspot = hotspotAt(store, windowId, hotspotIndex, viewIndex);
    if (!hotspot) return undefined;
    return () => {
      hotspot.bindings.push({ input: "tap", action: store.scene?.actions[0]?.id ?? "" });
    };
  });
}

/** Creates an action named after the hotspot and points the binding at it; returns the action's id. */
export function newActionForBinding(
  store: StudioStore,
  windowId: string,
  hotspotIndex: number,
  bindingIndex: number,
  viewIndex?: number,
): string | undefined {
  return step(store, "アクションを作って割り当て", () => {
    const hotspot = hotspotAt(store, windowId, hotspotIndex, viewIndex);
    const scene = store.scene;
    if (!hotspot || !scene || !inRange(hotspot.bindings, bindingIndex)) return undefined;
    return () => {
      const id = addActionFor(scene, hotspot.id, hotspot.label);
      hotspot.bindings[bindingIndex].action = id;
      return id;
    };
  });
}

export function removeBinding(store: StudioStore, windowId: string, hotspotIndex: number, bindingIndex: number, viewIndex?: number): void {
  step(store, "入力の割り当てを削除", () => {
    const bindings = hotspotAt(store, windowId, hotspotIndex, viewIndex)?.bindings;
    if (!inRange(bindings, bindingIndex)) return undefined;
    return () => {
      bindings.splice(bindingIndex, 1);
    };
  });
}

function bindingFor(input: string, action: string): Binding {
  switch (input) {
    case "tap":
      return { input: "tap", action };
    case "hold":
      return { input: "hold", action, ms: 700 };
    case "drag":
      return { input: "drag", action, dir: "up", distance: 60 };
    default:
      return { input: "stroke", action, axis: "y", distance: 40 };
  }
}

/** Replaces the binding by the new input's defaults, keeping its action. */
export function setBindingInput(
  store: StudioStore,
  windowId: string,
  hotspotIndex: number,
  bindingIndex: number,
  input: string,
  viewIndex?: number,
): void {
  step(store, "入力種別を変更", () => {
    const bindings = hotspotAt(store, windowId, hotspotIndex, viewIndex)?.bindings;
    if (!inRange(bindings, bindingIndex)) return undefined;
    return () => {
      bindings[bindingIndex] = bindingFor(input, bindings[bindingIndex].action);
    };
  });
}
