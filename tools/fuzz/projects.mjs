// The long run of the project fuzzer: node tools/fuzz/projects.mjs [count] [first seed]
// Prints the faults it finds (with the seed that reproduces each) and a summary; exits 1 on any fault.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { build } from "esbuild";

const count = Number(process.argv[2] ?? 10_000);
const seed = Number(process.argv[3] ?? 1);
const folder = mkdtempSync(join(tmpdir(), "pokira-fuzz-"));
try {
  const outfile = join(folder, "projectFuzz.mjs");
  await build({
    entryPoints: [new URL("./projectFuzz.ts", import.meta.url).pathname],
    outfile,
    bundle: true,
    platform: "node",
    format: "esm",
    target: "node20",
    logLevel: "warning",
    define: { "import.meta.dirname": JSON.stringify(new URL(".", import.meta.url).pathname) },
  });
  const { fuzzProjects } = await import(pathToFileURL(outfile).href);
  const started = Date.now();
  const report = await fuzzProjects(count, seed);
  for (const fault of report.faults) console.log(`#${fault.project} ${fault.kind}: ${fault.text.split("\n").slice(0, 4).join(" | ")}`);
  console.log(`${report.projects} projects, ${report.exceptions} exceptions, ${report.nan} with non-finite numbers, ${((Date.now() - started) / 1000).toFixed(0)} s`);
  process.exitCode = report.faults.length > 0 ? 1 : 0;
} finally {
  rmSync(folder, { recursive: true, force: true });
}
