import { expect, it } from "vitest";
import { withVersion } from "./withVersion";

it.each([
  ["manifest.json", undefined, "manifest.json"],
  ["manifest.json", "1700000000000", "manifest.json?v=1700000000000"],
  ["gamedata://app/fonts.json?lang=ja", "5", "gamedata://app/fonts.json?lang=ja&v=5"],
])("withVersion(%s, %s) is %s", (url, version, expected) => {
  expect(withVersion(url, version)).toBe(expected);
});
