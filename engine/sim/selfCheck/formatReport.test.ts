import { expect, it } from "vitest";
import { formatReport } from "./formatReport";

it("counts the passed checks, then gives one line per check with its detail when there is one", () => {
  const report = formatReport([
    { name: "最初に出すシーンがある", pass: true, detail: "" },
    { name: "水分は初期60", pass: false, detail: "水分=50" },
  ]);
  expect(report).toBe("1 / 2 通過\nPASS  最初に出すシーンがある\nFAIL  水分は初期60 — 水分=50");
});

it("reports an empty suite as nothing passed of nothing", () => {
  expect(formatReport([])).toBe("0 / 0 通過");
});
