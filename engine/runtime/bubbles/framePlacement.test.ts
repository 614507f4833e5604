import { describe, expect, it } from "vitest";
import type { ProjectDoc, SceneDoc } from "../../content/types";
import { tinyGame } from "../engineFixtures";
import { framePosition, frameTail, placedFrame } from "./framePlacement";
import { speakerLook } from "./speakerLook";

describe("speech frames", () => {
  const origin = { x: 10, y: 5, scale: 2 };
  it("stack frames without positions 100 units apart from 40 down, 24 in", () => {
    expect([framePosition({}, origin, 0), framePosition({}, origin, 1)]).toEqual([
      { x: 58, y: 85 },
      { x: 58, y: 285 },
    ]);
  });

  it("take the over-black placement field by field only while the screen is held black", () => {
    const frame = { x: 100, y: 50, tail: "down" as const, overBlack: { y: 300, tail: "up" as const } };
    expect(placedFrame(frame, false)).toBe(frame);
    expect(placedFrame(frame, true)).toMatchObject({ x: 100, y: 300, tail: "up" });
  });

  it("fall back to the scene's tail and to down in the middle", () => {
    const { scene } = tinyGame();
    expect(frameTail({}, scene)).toEqual({ side: "down", position: 0.5 });
    expect(frameTail({ tailPos: 0.2 }, { ...scene, serifuTail: "left", serifuTailPos: 0.9 })).toEqual({ side: "left", position: 0.2 });
  });
});

describe("speaker looks", () => {
  const project = { characters: [{ name: "師匠", size: 22, color: "#112233" }], serifuStroke: "#000000" } as ProjectDoc;
  const scene = { serifuColor: "#445566" } as SceneDoc;
  it.each([
    ["the frame's first known speaker", { characters: ["弟子", "師匠"] }, undefined, { size: 22, color: "#112233", stroke: "#000000" }],
    ["the scene and project without one", {}, undefined, { size: 16, color: "#445566", stroke: "#000000" }],
    ["the colours over black", { characters: ["師匠"] }, { color: "#f2f2f2", stroke: "rgba(0,0,0,0.85)" }, { size: 22, color: "#f2f2f2", stroke: "rgba(0,0,0,0.85)" }],
  ])("use %s", (_, frame, override, look) => {
    expect(speakerLook(project, scene, frame, override)).toEqual(look);
  });
});
