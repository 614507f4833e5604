import { describe, expect, it } from "vitest";

import type { SceneDoc } from "../../engine/content/types";
import { dropPlace } from "./dropPlace";

const scene = (id: string, assetScenes: string[]) => ({ id, assetScenes }) as unknown as SceneDoc;

describe("dropPlace", () => {
  const scenes = [scene("title", ["title"]), scene("wheel", ["wheel", "clay"]), scene("bare", [])];
  it.each([
    ["a scene row: that scene's first group", "scene:1", { group: "wheel" }],
    ["a scene without groups: the common one", "scene:2", { group: "common" }],
    ["a window of the active scene: its group", "win:wheel_main", { group: "title" }],
    ["a common window: the common group", "cwin:menu", { group: "common" }],
    ["a reaction: its sounds too", "reaction:re_knock", { group: "title", reactionId: "re_knock" }],
    ["the sound list: sounds registered", "audio:se_click", { group: "title", registerSounds: true }],
    ["a layer row or none: the active scene's", "lyr:win:0", { group: "title" }],
    ["no row", undefined, { group: "title" }],
  ])("%s", (_, key, place) => {
    expect(dropPlace(key, scenes, scenes[0])).toEqual(place);
  });
});
