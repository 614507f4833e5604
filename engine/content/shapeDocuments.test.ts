import { describe, expect, it } from "vitest";
import type { JsonRecord } from "../sim/jsonValues";
import { sampleText } from "../sim/selfCheck/fixtures/sampleOnDisk";
import { shapeProject, shapeScene } from "./shapeDocuments";

const read = (path: string) => JSON.parse(sampleText(path)) as JsonRecord;

describe("the shape step", () => {
  it("hands the sample's documents over as they are, the same objects, with nothing to report", () => {
    const project = read("project.json");
    const shaped = shapeProject(project);
    expect(shaped.doc).toBe(project);
    expect(shaped.issues).toEqual([]);
    for (const path of project.scenes as string[]) {
      const scene = read(path);
      expect(shapeScene(scene, "x")).toEqual({ doc: scene, issues: [] });
    }
  });

  const project = () => ({
    meta: { title: "t" },
    scenes: ["scenes/a.json"],
    defaultDifficulty: "normal",
    difficulties: [{ id: "normal", label: "ふつう", gainScale: {} }],
    gauges: [{ id: "g", label: "g", thresholds: [{ at: 5, effects: [] }] }],
    states: [],
    flags: [],
  });

  it.each<[string, (doc: JsonRecord) => void, (doc: JsonRecord) => unknown, unknown]>([
    ["drops a null gauge", (doc) => ((doc.gauges as unknown[])[1] = null), (doc) => (doc.gauges as unknown[]).length, 1],
    ["makes a gauge list that is no list empty", (doc) => (doc.gauges = 5), (doc) => doc.gauges, []],
    ["gives a missing flag list", (doc) => delete doc.flags, (doc) => doc.flags, []],
    ["drops an optional list that is no list", (doc) => (doc.params = {}), (doc) => "params" in doc, false],
    ["drops a null threshold effect", (doc) => ((doc.gauges as JsonRecord[])[0]!.thresholds = [{ at: 5, effects: [null] }]), (doc) => (doc.gauges as JsonRecord[])[0]!.thresholds, [{ at: 5, effects: [] }]],
    ["drops a label that is no text", (doc) => ((doc.gauges as JsonRecord[])[0]!.label = 7), (doc) => "label" in (doc.gauges as JsonRecord[])[0]!, false],
    ["falls back to the first difficulty", (doc) => delete doc.defaultDifficulty, (doc) => doc.defaultDifficulty, "normal"],
    ["supplies a difficulty when none has an id", (doc) => (doc.difficulties = [{ label: "?" }]), (doc) => (doc.difficulties as JsonRecord[])[1], { id: "normal", label: "ふつう", gainScale: {} }],
    ["gives a meta that is no record", (doc) => (doc.meta = [1]), (doc) => doc.meta, {}],
    ["gives a missing meta", (doc) => delete doc.meta, (doc) => doc.meta, {}],
    ["drops a background that is no record", (doc) => (doc.serifuBubble = "x"), (doc) => "serifuBubble" in doc, false],
  ])("%s in the project, and says so", (_, damage, read, expected) => {
    const doc = project();
    damage(doc as JsonRecord);
    const before = JSON.stringify(doc);
    const shaped = shapeProject(doc as JsonRecord);
    expect(read(shaped.doc as unknown as JsonRecord)).toEqual(expected);
    expect(shaped.issues).toHaveLength(1);
    expect(shaped.issues[0]).toMatchObject({ level: "warn", site: { at: "project" } });
    expect(JSON.stringify(doc)).toBe(before);
  });

  it("gives a scene the lists and texts the engine iterates, by the file's name when it has no id", () => {
    const shaped = shapeScene(
      {
        title: 5,
        assetScenes: "wheel",
        windows: [null, { id: "w", layers: "x", hotspots: [{ id: "h", bindings: [null, { input: "tap", action: "a" }] }], buttons: [{ id: "b", label: {} }] }],
        actions: [{ id: "a", effects: [null, { type: "gauge", id: "g", add: 1 }] }],
      },
      "kiln",
    );
    expect(shaped.doc).toEqual({
      id: "kiln",
      enabledGauges: [],
      assetScenes: ["wheel"],
      windows: [{ id: "w", layers: [], hotspots: [{ id: "h", bindings: [{ input: "tap", action: "a" }] }], buttons: [{ id: "b" }] }],
      actions: [{ id: "a", effects: [{ type: "gauge", id: "g", add: 1 }] }],
      reactions: [],
      dialogues: [],
    });
    expect(shaped.issues.map((issue) => `${issue.where}: ${issue.message}`)).toEqual([
      "kiln / title: 文字列ではないため取り除きました",
      "kiln / enabledGauges: 一覧がないため空の一覧にしました",
      "kiln / assetScenes: 一覧ではないため一つだけの一覧にしました",
      "kiln / windows[0]: 読めない項目を取り除きました",
      "kiln / windows[1].layers: 一覧ではないため空の一覧にしました",
      "kiln / windows[1].hotspots[0].bindings[0]: 読めない項目を取り除きました",
      "kiln / windows[1].buttons[0].label: 文字列ではないため取り除きました",
      "kiln / actions[0].effects[0]: 読めない項目を取り除きました",
      "kiln / id: ID がないため「kiln」としました",
    ]);
  });
});
