import { readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import type { ManifestRecord } from "../../engine/content/types";
import { listPictures, pictureScore, type PictureQuery } from "./pictureCandidates";

function entry(scene: string, name: string, src = `assets/${scene}/${name}.png`): ManifestRecord {
  return { id: scene ? `${scene}/${name}` : name, scene, name, src, w: 10, h: 10 };
}

const query = (more: Partial<PictureQuery>): PictureQuery => ({ part: "", windowId: "", groups: [], search: "", onlyMatching: true, ...more });

describe("picture score", () => {
  it.each([
    { name: "s1_win1_hand_02", score: 120, why: "part and window follow the rule" },
    { name: "s1_win2_hand_01", score: 100, why: "part only" },
    { name: "S1_WIN1_Hand_03", score: 120, why: "letters compare without case" },
    { name: "s1_win1_face_01", score: 20, why: "window only" },
    { name: "hand_extra", score: 60, why: "outside the rule, starts with the part" },
    { name: "big_hand", score: 30, why: "outside the rule, contains the part" },
    { name: "s1_win1_hand_2", score: 30, why: "one digit is outside the rule, so only the name counts" },
  ])("$name scores $score ($why)", ({ name, score }) => {
    expect(pictureScore(entry("s1", name), "hand", "win1")).toBe(score);
  });

  it("judges the file name of src, not the manifest name, when the file follows the rule", () => {
    expect(pictureScore({ ...entry("s1", "anything"), src: "assets/s1/s1_win1_hand_01.PNG" }, "hand", "")).toBe(100);
  });
});

describe("picture listing", () => {
  it("offers the common pictures and the scene's groups only, best first, names in counting order", () => {
    const manifest = [entry("wheel", "bg"), entry("kiln", "button_kiln"), entry("common", "button10"), entry("", "button2"), entry("common", "button_a"), entry("common", "s1_main_button_01")];
    const listing = listPictures(manifest, query({ part: "button", windowId: "main", groups: ["wheel"] }));
    expect(listing.shown.map(({ entry }) => entry.name)).toEqual(["s1_main_button_01", "button2", "button10", "button_a"]);
    expect(listing).toMatchObject({ candidates: 5, hidden: 1, rest: 0, fallback: false });
  });

  it("shows every candidate with the fallback when nothing fits the part, and a search regardless of score", () => {
    const manifest = [entry("common", "logo"), entry("common", "frame")];
    expect(listPictures(manifest, query({ part: "face" }))).toMatchObject({ fallback: true, hidden: 0 });
    const searched = listPictures([...manifest, entry("common", "face_1")], query({ part: "face", search: " LOG " }));
    expect(searched.shown.map(({ entry }) => entry.name)).toEqual(["logo"]);
    expect(searched.fallback).toBe(false);
  });

  it("shows at most 300 and counts the rest", () => {
    const manifest = Array.from({ length: 450 }, (_, index) => entry("common", `hand_${index}`));
    const listing = listPictures(manifest, query({ part: "hand" }));
    expect(listing.shown).toHaveLength(300);
    expect(listing.rest).toBe(150);
  });

  it("puts the sample's pictures named after the part first", () => {
    const manifest = JSON.parse(readFileSync(join(import.meta.dirname, "../../sample/manifest.json"), "utf8")) as ManifestRecord[];
    const names = (part: string, groups: string[]) => listPictures(manifest, query({ part, groups })).shown.map(({ entry }) => entry.id);
    expect(names("button", ["title"])).toEqual(["common/button", "common/button_dark", "common/button_title_icon"]);
    expect(names("gauge", ["wheel"])).toEqual(["common/gauge_base", "common/gauge_divider", "common/gauge_fill", "common/gauge_frame"]);
    expect(names("bg", ["kiln"])).toEqual(["kiln/bg"]);
  });
});
