import { describe, expect, it } from "vitest";
import { PlayingEffects } from "./PlayingEffects";

function effects() {
  const stopped: string[] = [];
  return { list: new PlayingEffects<string>((source) => stopped.push(source)), stopped };
}

describe("PlayingEffects", () => {
  it("stops the effect started first when a fifth would exceed a cap of four", () => {
    const { list, stopped } = effects();
    for (const [i, name] of ["a", "b", "c", "d"].entries()) {
      list.makeRoom(i * 0.1, 4);
      list.add(name, i * 0.1, i * 0.1 + 2, "se");
    }
    list.makeRoom(0.4, 4);
    expect(stopped).toEqual(["a"]);
    expect(list.records.map((r) => r.source)).toEqual(["b", "c", "d"]);
  });

  it("forgets effects that ended more than 50 ms ago without stopping them", () => {
    const { list, stopped } = effects();
    list.add("ended long ago", 0, 1, "se");
    list.add("just ended", 0, 1.97, "se");
    list.makeRoom(2, 4);
    expect(list.records.map((r) => r.source)).toEqual(["just ended"]);
    expect(stopped).toEqual([]);
  });

  it("lets a new effect replace the last one under a cap of zero", () => {
    const { list, stopped } = effects();
    list.add("a", 0, 1, "se");
    list.makeRoom(0, 0);
    expect(stopped).toEqual(["a"]);
    expect(list.records).toEqual([]);
  });

  it("keeps clicks through stopSe and reports the tail per category", () => {
    const { list, stopped } = effects();
    list.add("click", 0, 0.3, "ui");
    list.add("effect", 0, 2, "se");
    expect(list.tailMs(0.1)).toBeCloseTo(1900);
    expect(list.tailMs(0.1, "ui")).toBeCloseTo(200);
    list.stopSe();
    expect(stopped).toEqual(["effect"]);
    expect(list.records.map((r) => r.source)).toEqual(["click"]);
    expect(list.tailMs(0.5)).toBe(0);
  });
});
