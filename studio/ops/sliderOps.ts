import type { Slider } from "../../engine/content/types";
import type { StudioStore } from "../store/StudioStore";
import { freshId, idsIn } from "./freshId";
import { gapTarget, inRange, moveItem } from "./listMoves";
import { step } from "./step";

/** A new slider moves the project's first param, with that param's range. */
export function addSlider(store: StudioStore, windowId: string): void {
  step(store, "スライダーを追加", () => {
    const window = store.windowById(windowId);
    if (!window) return undefined;
    return () => {
      const sliders = (window.sliders ??= []);
      const param = store.project.params?.[0];
      const slider: Slider = {
        id: freshId("slider", idsIn(sliders)),
        label: param?.label ?? "スライダー",
        param: param?.id ?? "",
        min: param?.min ?? 0,
        max: param?.max ?? 1,
        initial: param?.initial ?? 0.5,
        rect: { x: 40, y: 40, w: 320, h: 26 },
      };
      sliders.push(slider);
      store.setSelection({ kind: "slider", windowId, index: sliders.length - 1 });
    };
  });
}

export function removeSlider(store: StudioStore, windowId: string, index: number): void {
  step(store, "スライダーを削除", () => {
    const sliders = store.windowById(windowId)?.sliders;
    if (!inRange(sliders, index)) return undefined;
    return () => {
      sliders.splice(index, 1);
    };
  });
}

export function moveSliderTo(store: StudioStore, windowId: string, from: number, to: number): void {
  step(store, "スライダーの並び替え", () => {
    const sliders = store.windowById(windowId)?.sliders;
    const target = gapTarget(sliders?.length ?? 0, from, to);
    if (!sliders || target === undefined) return undefined;
    return () => moveItem(sliders, from, target);
  });
}
