// Node runs no TypeScript: a tool written in it is bundled with esbuild first and then imported.
import { build } from "esbuild";
import { mkdtempSync, rmSync } from "node:fs";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

const root = resolve(import.meta.dirname, "..");

/**
 * The module of `entry` (a path from the repository root), bundled into a temporary folder inside
 * node_modules so that package imports left outside the bundle still resolve to the repository's packages.
 */
export async function importTypeScript(entry) {
  const folder = mkdtempSync(join(root, "node_modules/.cache-pokira-tool-"));
  try {
    const outfile = join(folder, "tool.mjs");
    await build({ entryPoints: [join(root, entry)], bundle: true, platform: "node", format: "esm", target: "node20", packages: "external", outfile, logLevel: "warning" });
    return await import(pathToFileURL(outfile).href);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}
