// The player page as the built-in table serves it: the page shell and its bundled script beside the
// game's files at one origin, here in a temporary folder.
import { cp, mkdir, mkdtemp, readFile, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { bundleForPage } from "./harness";

const repository = resolve(import.meta.dirname, "../..");
export const sampleFolder = join(repository, "sample");

let playerScript: Promise<string> | undefined;

/** The player's script, bundled once per test file. */
function bundledPlayer(): Promise<string> {
  playerScript ??= bundleForPage(join(repository, "player/main.ts"));
  return playerScript;
}

/**
 * A folder holding index.html, assets/player.js and a copy of `game` (when given), with `files`
 * (project-relative path → text or JSON) written over it. Two files at one path are refused, as in the
 * built-in table.
 */
export async function playerFolder(game: string | null, files: Record<string, unknown> = {}): Promise<string> {
  const folder = await mkdtemp(join(tmpdir(), "pokira-player-"));
  await mkdir(join(folder, "assets"), { recursive: true });
  await writeFile(join(folder, "index.html"), await readFile(join(repository, "pages/index.html")));
  await writeFile(join(folder, "assets/player.js"), await bundledPlayer());
  if (game) await cp(game, folder, { recursive: true, force: false, errorOnExist: true });
  for (const [path, contents] of Object.entries(files)) {
    await mkdir(dirname(join(folder, path)), { recursive: true });
    await writeFile(join(folder, path), typeof contents === "string" ? contents : JSON.stringify(contents));
  }
  return folder;
}
