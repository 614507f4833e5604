import { describe, expect, it } from "vitest";
import type { TextDoc } from "../../content/types";
import { fakeSources, fakeWorld, pictureLayer } from "./fixtures";
import { layerTextStyle, layerTextValue } from "./layerText";
import { naturalOf, variantAt, variantIndex } from "./layerVariant";

describe("variantIndex", () => {
  const world = fakeWorld();
  const bound = pictureLayer("pot", ["pot/0", "pot/1", "pot/2"], { boundTo: "st_pot" });
  const face = pictureLayer("face", ["f/0", "f/1", "f/2"], { part: "face", boundTo: "st_mood" });

  it.each([
    ["follows its bound state", bound, null, 1, 1],
    ["shows the last variant above the last stage", bound, null, 7, 2],
    ["shows the running face instead of its state", face, 2, 1, 2],
    ["falls back to 0 for a face it has no variant for", face, 5, 1, 0],
    ["follows its state while no face is shown", face, null, 1, 1],
  ])("a layer %s", (_, layer, shownFace, state, index) => {
    world.states.set(layer.boundTo!, state);
    expect(variantIndex(layer, shownFace, world)).toBe(index);
  });

  it("reads entries as an asset, an asset with an offset, or nothing", () => {
    const layer = pictureLayer("p", ["a", { id: "b", x: 3 }, null]);
    expect([0, 1, 2].map((i) => variantAt(layer, i))).toEqual([{ id: "a", x: 0, y: 0 }, { id: "b", x: 3, y: 0 }, null]);
  });
});

describe("naturalOf", () => {
  const sources = fakeSources({ "wheel/pot": [200, 100] });

  it.each([
    ["scales the picture", { scale: 0.5 }, [100, 50]],
    ["takes both display sizes, ignoring the scale", { sizeW: 30, sizeH: 40, scale: 3 }, [30, 40]],
    ["keeps the aspect with only a display width", { sizeW: 50 }, [50, 25]],
    ["keeps the aspect with only a display height", { sizeH: 50 }, [100, 50]],
  ])("%s", (_, more, [w, h]) => {
    expect(naturalOf(pictureLayer("pot", ["wheel/pot"], more), 0, sources)).toMatchObject({ w, h, assetId: "wheel/pot" });
  });

  it("adds the alignment nudge of the layer's name and variant to the variant's offset", () => {
    sources.nudges.set("pot#1", { x: 2, y: -1 });
    const natural = naturalOf(pictureLayer("pot", [null, { id: "wheel/pot", x: 10, y: 5 }]), 1, sources);
    expect(natural).toMatchObject({ offsetX: 12, offsetY: 4 });
  });

  it("has no size for a null variant, a picture not loaded, or an empty text", () => {
    expect(naturalOf(pictureLayer("p", [null]), 0, sources)).toBeNull();
    expect(naturalOf(pictureLayer("p", ["not/loaded"]), 0, sources)).toBeNull();
    expect(naturalOf(pictureLayer("t", [], { text: { value: "" } }), 0, sources)).toBeNull();
    expect(naturalOf(pictureLayer("t", [], { text: { value: "あい" }, scale: 2 }), 0, sources)).toEqual({ w: 40, h: 40, assetId: null, offsetX: 0, offsetY: 0 });
  });
});

describe("layer texts", () => {
  const world = { state: (id: string) => (id === "st_lv" ? 2 : 0), stageLabel: (_: string, index: number) => `段階${index}` };

  it.each<[string, TextDoc, string | null, string]>([
    ["fills every {} with the state's value", { value: "Lv {} / {}", state: "st_lv" }, null, "Lv 2 / 2"],
    ["appends the state without {}", { value: "Lv ", state: "st_lv" }, null, "Lv 2"],
    ["shows the stage label alone for an empty text", { value: "", state: "st_lv", stateFormat: "label" }, null, "段階2"],
    ["shows the pending question in a confirmation layer", { value: "?", role: "confirmMessage" }, "やめますか？", "やめますか？"],
    ["keeps its value when no question is pending", { value: "?", role: "confirmMessage" }, null, "?"],
  ])("%s", (_, text, question, shown) => {
    expect(layerTextValue(text, question, world)).toBe(shown);
  });

  it("does not wrap without a positive maxWidth", () => {
    expect(layerTextStyle({ value: "a", maxWidth: 0 }).maxWidth).toBe(100000);
    expect(layerTextStyle({ value: "a", maxWidth: 240, size: 30 })).toMatchObject({ maxWidth: 240, size: 30 });
  });
});
