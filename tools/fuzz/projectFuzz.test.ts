import { expect, it } from "vitest";
import { fuzzProjects } from "./projectFuzz";

// A short run on every test; `node tools/fuzz/projects.mjs 10000` is the long one.
it("plays mutated sample projects without an exception or a number that is not finite", async () => {
  const report = await fuzzProjects(60, 1);
  expect(report.faults).toEqual([]);
}, 120_000);
