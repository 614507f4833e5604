import { describe, expect, it } from "vitest";
import { parseHexColor } from "./parseHexColor";

describe("parseHexColor", () => {
  it.each([
    ["#ff8000", [1, 128 / 255, 0]],
    ["FF8000", [1, 128 / 255, 0]],
    ["#Ff8000", [1, 128 / 255, 0]],
    ["#fff", [0.28, 0.74, 0.78]],
    ["rgba(255,0,0,1)", [0.28, 0.74, 0.78]],
    [undefined, [0.28, 0.74, 0.78]],
    [42, [0.28, 0.74, 0.78]],
  ])("reads %j as %j", (value, expected) => {
    expect(parseHexColor(value)).toEqual(expected);
  });
});
