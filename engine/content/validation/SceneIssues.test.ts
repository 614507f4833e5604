import { describe, expect, it } from "vitest";

import type { LoadedProject } from "../types";
import { tinyPictures, tinyProject, type Doc } from "./fixtures/tinyProject";
import { SceneIssues } from "./SceneIssues";
import { validate } from "./validate";

/** Two scenes, a version per document that a test moves when it changes one, and a run with and without reuse. */
function twoScenes() {
  const tiny = tinyProject();
  const kiln: Doc = { ...structuredClone(tiny.scene), id: "kiln", title: "窯" };
  const scenes = [tiny.scene, kiln];
  tiny.project.scenes.push("scenes/kiln.json");
  const versions = new WeakMap<object, number>();
  const changed = (document: object) => versions.set(document, (versions.get(document) ?? 0) + 1);
  const reuse = new SceneIssues((document) => versions.get(document) ?? 0);
  const loaded = () => ({ project: tiny.project, scenes }) as LoadedProject;
  return { tiny, kiln, scenes, changed, run: () => validate(loaded(), tinyPictures, reuse), fresh: () => validate(loaded(), tinyPictures) };
}

describe("validation that reuses the issues of unchanged scenes", () => {
  it.each([
    ["a scene's own content", (t: ReturnType<typeof twoScenes>) => {
      t.kiln.windows[0].layers[0].variants = ["nowhere/picture"];
      t.changed(t.kiln);
    }],
    ["a project declaration the scenes use", (t: ReturnType<typeof twoScenes>) => {
      t.tiny.project.gauges = [];
      t.changed(t.tiny.project);
    }],
    ["the id of a scene another scene goes to", (t: ReturnType<typeof twoScenes>) => {
      t.tiny.scene.id = "wheel_renamed";
      t.changed(t.tiny.scene);
    }],
    ["the order of the scenes", (t: ReturnType<typeof twoScenes>) => {
      t.kiln.windows[0].layers[0].variants = ["nowhere/picture"];
      t.changed(t.kiln);
      t.scenes.reverse();
    }],
  ])("after a change to %s, gives what a full run gives, in the same order", (_, change) => {
    const t = twoScenes();
    t.kiln.title = "x".repeat(300);
    t.kiln.actions[0].effects.push({ type: "gotoScene", id: "wheel" });
    t.changed(t.kiln);
    expect(t.run()).toEqual(t.fresh());
    change(t);
    const after = t.run();
    expect(after).toEqual(t.fresh());
    // The fixture's change must show: a run that kept stale issues would miss it.
    const unchanged = twoScenes();
    unchanged.kiln.title = "x".repeat(300);
    unchanged.kiln.actions[0].effects.push({ type: "gotoScene", id: "wheel" });
    expect(after).not.toEqual(unchanged.fresh());
    expect(t.run()).toEqual(after);
  });

  it("keeps a scene's issues while only another scene changes", () => {
    const t = twoScenes();
    t.kiln.windows[0].layers[0].variants = ["nowhere/picture"];
    t.changed(t.kiln);
    const first = t.run();
    t.tiny.scene.title = "新しいろくろ";
    t.changed(t.tiny.scene);
    const second = t.run();
    const kilnIssue = (issues: typeof first) => issues.find((issue) => issue.site?.sceneId === "kiln");
    expect(kilnIssue(second)).toBe(kilnIssue(first));
  });
});
