// Small documents and a stand-in for the running engine, shared by the layout tests.
import type { Button, Layer, Size, WindowDoc } from "../../content/types";
import type { ConditionSubject } from "../../sim/condition";
import { evaluate } from "../../sim/evaluate";
import type { Point } from "./anchoredRect";
import { nudgeKey } from "./layerVariant";
import type { LayoutSources } from "./layoutSources";

export interface FakeWorld extends ConditionSubject {
  flags: Set<string>;
  states: Map<string, number>;
  unlockedWindows: Set<string>;
}

export function fakeWorld(): FakeWorld {
  const flags = new Set<string>();
  const states = new Map<string, number>();
  return {
    flags,
    states,
    unlockedWindows: new Set(),
    gauge: () => 0,
    state: (id) => states.get(id) ?? 0,
    flag: (id) => flags.has(id),
    setting: () => 0,
    param: () => 0,
    difficultyId: "normal",
  };
}

export const flagIs = (id: string, value = true) => ({ op: "flag", id, value });

export interface FakeSources extends LayoutSources {
  world: FakeWorld;
  pictures: Map<string, Size>;
  nudges: Map<string, Point>;
  hiddenButtons: Set<string>;
}

/** Pictures by asset id; a text layer measures 10 pixels per character by 20. */
export function fakeSources(pictures: Record<string, [w: number, h: number]> = {}): FakeSources {
  const world = fakeWorld();
  const pictureSizes = new Map(Object.entries(pictures).map(([id, [w, h]]) => [id, { w, h }]));
  const nudges = new Map<string, Point>();
  const hiddenButtons = new Set<string>();
  return {
    world,
    pictures: pictureSizes,
    nudges,
    hiddenButtons,
    holds: (condition) => evaluate(condition, world),
    isButtonVisible: (button) => !hiddenButtons.has(button.id) && evaluate(button.visibleWhen, world),
    variantIndex: (layer) => (layer.boundTo ? world.state(layer.boundTo) : 0),
    pictureSize: (id) => pictureSizes.get(id),
    textSize: (layer) => (layer.text?.value ? { w: [...layer.text.value].length * 10, h: 20 } : undefined),
    nudge: (layer, index) => nudges.get(nudgeKey(layer, index)),
  };
}

export function pictureLayer(name: string, variants: Layer["variants"], more: Partial<Layer> = {}): Layer {
  return { name, variants, x: 0, y: 0, ...more };
}

export function button(id: string, w: number, h: number, more: Partial<Button> = {}): Button {
  return { id, label: id, rect: { x: 0, y: 0, w, h }, action: { type: "handReset" }, ...more };
}

export function windowDoc(id: string, more: Partial<WindowDoc> = {}): WindowDoc {
  return { id, title: id, rect: { x: 0, y: 0, w: 1, h: 1 }, canvas: { w: 800, h: 600 }, layers: [], ...more };
}
