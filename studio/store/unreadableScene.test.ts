import { afterEach, describe, expect, it, vi } from "vitest";

import { loadProject } from "../../engine/content/loadProject";
import { addScene } from "../ops/sceneOps";
import { StudioStore } from "./StudioStore";

afterEach(() => vi.unstubAllGlobals());

const sceneText = (id: string) => JSON.stringify({ id, title: id, windows: [], actions: [], reactions: [], dialogues: [] });

/** A project of four scenes whose first file, at `first`, holds `title`, served from memory. */
function serve(title: string, first = "scenes/title.json") {
  const files: Record<string, string> = {
    "project.json": JSON.stringify({ formatVersion: "0.1", meta: { title: "工房" }, startScene: "wheel", scenes: [first, "scenes/wheel.json", "scenes/paint.json", "scenes/kiln.json"] }),
    [first]: title,
    "scenes/wheel.json": sceneText("wheel"),
    "scenes/paint.json": sceneText("paint"),
    "scenes/kiln.json": sceneText("kiln"),
  };
  vi.stubGlobal("fetch", async (url: string) => new Response(files[url] ?? "", { status: url in files ? 200 : 404 }));
}

describe("a scene file that holds no scene", () => {
  it.each(["null", "[]", "42", '"title"'])("(%s) keeps every other scene in its own file and is never written", async (title) => {
    serve(title);
    const loaded = await loadProject((path) => path);
    const store = new StudioStore();
    store.init(loaded.project, loaded.scenes, () => {}, loaded.unreadableScenes);
    store.edit("題名", () => (store.scenes[0]!.title = "ろくろ"));
    addScene(store, "新しいシーン");

    const files = store.serialize();
    const byPath = new Map(files.map((file) => [file.path, JSON.parse(file.text)]));
    expect(files.map((file) => file.path)).toEqual(["project.json", "scenes/wheel.json", "scenes/paint.json", "scenes/kiln.json", "scenes/scene.json"]);
    expect(["wheel", "paint", "kiln"].map((id) => byPath.get(`scenes/${id}.json`).id)).toEqual(["wheel", "paint", "kiln"]);
    expect(byPath.get("scenes/wheel.json").title).toBe("ろくろ");
    expect(byPath.get("project.json").scenes).toEqual(["scenes/title.json", "scenes/wheel.json", "scenes/paint.json", "scenes/kiln.json", "scenes/scene.json"]);
    expect(loaded.shapeIssues).toContainEqual(expect.objectContaining({ level: "error", where: "scenes/title.json" }));
  });

  it("keeps its path from a new scene whose id would name it", async () => {
    serve("null", "scenes/scene.json");
    const loaded = await loadProject((path) => path);
    const store = new StudioStore();
    store.init(loaded.project, loaded.scenes, () => {}, loaded.unreadableScenes);
    addScene(store, "題");
    expect(store.serialize().map((file) => file.path).at(-1)).toBe("scenes/scene_2.json");
  });
});

describe("values of the wrong type in a scene", () => {
  it("are each reported by the field they were in", async () => {
    serve(JSON.stringify({ id: "title", title: 12, windows: "x", actions: {}, reactions: 3, dialogues: [null, 1, "a"], onEnter: "go", background: 5 }));
    const loaded = await loadProject((path) => path);
    const named = loaded.shapeIssues!.map((issue) => issue.where);
    for (const field of ["title", "windows", "actions", "reactions", "dialogues[0]", "dialogues[1]", "dialogues[2]", "onEnter", "background"]) {
      expect(named).toContain(`title / ${field}`);
    }
  });
});
