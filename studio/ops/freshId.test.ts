import { describe, expect, it } from "vitest";

import { copyId, freshId } from "./freshId";

describe("fresh ids", () => {
  it.each([
    ["free base", "gauge", [], "gauge"],
    ["taken base", "gauge", ["gauge"], "gauge_2"],
    ["first free suffix", "gauge", ["gauge", "gauge_2", "gauge_3"], "gauge_4"],
    ["spaces and Japanese", "my gauge 水", [], "my_gauge__"],
    ["id punctuation", "a.b:c-d", [], "a_b_c_d"],
    ["empty text", "", [], "item"],
  ])("%s", (_, base, taken, expected) => {
    expect(freshId(base, taken)).toBe(expected);
  });

  it("copies take the id with _copy, then _copy_2", () => {
    expect(copyId("win", ["win"])).toBe("win_copy");
    expect(copyId("win", ["win", "win_copy"])).toBe("win_copy_2");
  });
});
