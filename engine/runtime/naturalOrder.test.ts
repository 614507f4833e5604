import { expect, it } from "vitest";
import { compareNatural } from "./naturalOrder";

it("orders names by the numbers in them", () => {
  const names = ["p10", "p2", "p1b", "p1", "q", "p02", "p", "p1a", "p100000000000000000001", "p100000000000000000000"];
  expect(names.sort(compareNatural)).toEqual([
    "p",
    "p1",
    "p1a",
    "p1b",
    "p2",
    "p02",
    "p10",
    "p100000000000000000000",
    "p100000000000000000001",
    "q",
  ]);
});
