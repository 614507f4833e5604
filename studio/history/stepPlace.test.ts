import { describe, expect, it } from "vitest";

import { kilnScene, wheelScene, workshopProject } from "../fixtures/workshop";
import type { Reveal } from "../store/HistoryEntry";
import { stepPlaces } from "./stepPlace";

describe("the place a history step names", () => {
  const project = workshopProject();
  const scenes = [wheelScene(), kilnScene()];
  const place = stepPlaces(project, scenes);
  const cases: { name: string; reveal: Reveal; expected: string }[] = [
    { name: "a project gauge, made while a scene was shown", reveal: { sceneId: "wheel", selection: { kind: "gauge", id: "water" } },
      expected: "ゲージ「水分」" },
    { name: "an action of another scene than the first", reveal: { sceneId: "kiln", selection: { kind: "action", id: "act_fire" } },
      expected: "シーン「窯」／アクション「火を入れる」" },
    { name: "a dialogue whose id both scenes use", reveal: { sceneId: "kiln", selection: { kind: "dialogue", id: "talk_hello" } },
      expected: "シーン「窯」／会話「talk_hello」" },
    { name: "a button of a window", reveal: { sceneId: "wheel", selection: { kind: "button", windowId: "win_main", index: 0 } },
      expected: "シーン「ろくろ」／ウィンドウ「ろくろ台」／ボタン「オート」" },
    { name: "a scene selected in the tree while another was shown", reveal: { sceneId: "wheel", selection: { kind: "scene", index: 1 } }, expected: "シーン「窯」" },
    { name: "nothing selected", reveal: { sceneId: "wheel", selection: null }, expected: "シーン「ろくろ」" },
    { name: "a thing since removed", reveal: { sceneId: "wheel", selection: { kind: "gauge", id: "gone" } }, expected: "シーン「ろくろ」" },
    { name: "a scene since removed", reveal: { sceneId: "gone", selection: null }, expected: "プロジェクト" },
  ];
  it.each(cases)("$name", ({ reveal, expected }) => expect(place(reveal)).toBe(expected));
});
