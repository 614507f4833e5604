// Runs one benchmark written in TypeScript: bundles it with esbuild into a temporary file and starts it
// in a fresh node process with the garbage collector exposed (for heap figures).
// Usage: node bench/run.mjs bench/sim/sim.bench.ts
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { build } from "esbuild";

const entry = process.argv[2];
if (!entry) {
  console.error("使い方: node bench/run.mjs bench/<folder>/<name>.bench.ts");
  process.exit(2);
}

const folder = mkdtempSync(join(tmpdir(), "pokira-bench-"));
try {
  const outfile = join(folder, "bench.mjs");
  await build({ entryPoints: [entry], outfile, bundle: true, platform: "node", format: "esm", target: "node20", logLevel: "warning" });
  const result = spawnSync(process.execPath, ["--expose-gc", outfile], { stdio: "inherit" });
  process.exitCode = result.status ?? 1;
} finally {
  rmSync(folder, { recursive: true, force: true });
}
