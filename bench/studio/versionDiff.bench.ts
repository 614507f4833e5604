// The earlier-versions view's difference of two runs of the sample, by item, for every file: an earlier
// run against now with a gauge's maximum changed, an action removed, a dialogue line added and a scene's
// title changed. Median of ROUNDS, against a floor that parses both runs' texts of every file (what any
// difference of saved files must do first), measured side by side in one process.
// Run: node bench/run.mjs bench/studio/versionDiff.bench.ts
import { readFileSync } from "node:fs";
import { join } from "node:path";

import { diffDocument } from "../../studio/versions/itemDiff";

const ROUNDS = 60;
const GOAL_MS = 100;

type Json = Record<string, any>;
const sample = join(process.cwd(), "sample");
const project = JSON.parse(readFileSync(join(sample, "project.json"), "utf8")) as Json & { scenes: string[] };
const files = [{ kind: "project" as const, text: JSON.stringify(project) }, ...project.scenes.map((path) => ({ kind: "scene" as const, text: readFileSync(join(sample, path), "utf8") }))];

const now = files.map(({ kind, text }) => {
  const document = JSON.parse(text) as Json;
  if (kind === "project") document.gauges[0].max = Number(document.gauges[0].max ?? 100) + 20;
  else {
    document.title = `${document.title}（改）`;
    document.actions?.pop();
    document.dialogues?.[0]?.lines?.push({ speaker: "親方", text: "もう一度" });
  }
  return { kind, text: JSON.stringify(document) };
});

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;
const diffs: number[] = [];
const floors: number[] = [];
let lines = 0;
for (let round = 0; round < ROUNDS; round++) {
  let started = performance.now();
  for (const [index, { text }] of files.entries()) void [JSON.parse(text), JSON.parse(now[index]!.text)];
  floors.push(performance.now() - started);
  started = performance.now();
  lines = 0;
  for (const [index, { kind, text }] of files.entries()) lines += diffDocument(kind, JSON.parse(text), JSON.parse(now[index]!.text)).length;
  diffs.push(performance.now() - started);
}
const diff = median(diffs);
const floor = median(floors);
console.log(`difference of two runs of the sample (${files.length} files, ${lines} lines, parsing included): ${diff.toFixed(2)} ms`
  + `   floor (parse both runs): ${floor.toFixed(2)} ms   ${(diff / floor).toFixed(2)}×   goal ≤ ${GOAL_MS} ms`);
