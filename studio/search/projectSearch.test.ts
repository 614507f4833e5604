import { describe, expect, it } from "vitest";

import { sampleStore } from "../fixtures/sample";
import { applyReplacement, replaceableCount, searchProject } from "./projectSearch";

const found = (query: string) => {
  const store = sampleStore();
  return searchProject(store.project, store.scenes, query).map((hit) => ({ place: hit.place.label, field: hit.field, text: hit.text }));
};

describe("project search", () => {
  it.each([
    {
      query: "よく来たね",
      expected: [{ place: "シーン「ろくろ」／会話「dlg_wheel_intro」", field: "文", text: "よく来たね。今日はろくろで器をひとつ作ってみよう" }],
    },
    { query: "ACT_CENTER", expected: [{ place: "シーン「ろくろ」／アクション「土殺し」", field: "ID", text: "act_center" }] },
    {
      query: "器の段階が「土殺し」以上",
      expected: expect.arrayContaining([{ place: "シーン「ろくろ」／アクション「立ち上げ」", field: "条件", text: "器の段階が「土殺し」以上" }]),
    },
    { query: "ひびの段階", expected: expect.arrayContaining([{ place: "ステート「ひびの段階」", field: "表示名", text: "ひびの段階" }]) },
    { query: ".*", expected: [] },
    { query: "  ", expected: [] },
  ])("finds $query where the author wrote it", ({ query, expected }) => {
    expect(found(query)).toEqual(expected);
  });

  it("names a reference where it is defined, not at every place that uses it", () => {
    expect(found("act_hands_on").every((hit) => hit.field === "ID")).toBe(true);
  });

  it("replaces the texts, never an id or a sentence, as one step that undo takes back whole", () => {
    const store = sampleStore();
    const before = store.serialize();
    const hits = searchProject(store.project, store.scenes, "親方");
    const count = replaceableCount(hits);
    expect(count).toBeGreaterThan(20);
    store.edit("検索して置き換え", () => applyReplacement(hits, "親方", "師匠"));
    expect(searchProject(store.project, store.scenes, "親方").filter((hit) => hit.path)).toEqual([]);
    expect(replaceableCount(searchProject(store.project, store.scenes, "師匠"))).toBeGreaterThanOrEqual(count);
    expect(store.undoDepth).toBe(1);
    store.undo();
    expect(store.serialize()).toEqual(before);
  });
});
