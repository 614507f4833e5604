// Builds the web root: the two page shells, the bundled player and studio scripts, and the shipped
// user-interface fonts. Usage: node tools/build-pages.mjs <out-dir>
import { build } from "esbuild";
import { copyFile, mkdir, readFile, rm, writeFile } from "node:fs/promises";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const out = process.argv[2];
if (!out) {
  console.error("usage: node tools/build-pages.mjs <out-dir>");
  process.exit(2);
}

// Weights the pages use; each @fontsource style sheet also lists a WOFF fallback that every
// WebKit and Chromium we run on can do without, so only the WOFF2 files are shipped. The player page
// draws game text in the regular weights only, so its own sheet leaves out the studio's others, and a
// web game ships half the font files.
const fonts = [
  { pkg: "@fontsource/noto-sans-jp", weights: [400, 700], player: [400] },
  { pkg: "@fontsource/source-sans-3", weights: [400, 600, 700], player: [] },
  { pkg: "@fontsource/source-code-pro", weights: [400], player: [400] },
];

/**
 * Writes the fonts, the studio's style sheet of them all and the player page's of its own; returns
 * the paths below the web root of the player's font files.
 */
async function buildFonts(assets) {
  const fontDir = join(assets, "fonts");
  await mkdir(fontDir, { recursive: true });
  const sheets = [];
  const playerSheets = [];
  const playerFonts = [];
  for (const { pkg, weights, player } of fonts) {
    for (const weight of weights) {
      const cssPath = join(root, "node_modules", pkg, `${weight}.css`);
      let css = await readFile(cssPath, "utf8");
      css = css.replace(/,\s*url\([^)]*\.woff\)\s*format\('woff'\)/g, "");
      const files = new Set();
      css = css.replace(/url\(\.\/files\/([^)]+\.woff2)\)/g, (_, file) => {
        files.add(file);
        return `url(fonts/${file})`;
      });
      for (const file of files) {
        await copyFile(join(root, "node_modules", pkg, "files", file), join(fontDir, file));
        if (player.includes(weight)) playerFonts.push(`assets/fonts/${file}`);
      }
      sheets.push(css);
      if (player.includes(weight)) playerSheets.push(css);
    }
  }
  await writeFile(join(assets, "fonts.css"), sheets.join("\n"));
  await writeFile(join(assets, "player-fonts.css"), playerSheets.join("\n"));
  return playerFonts;
}

async function main() {
  await rm(out, { recursive: true, force: true });
  const assets = join(out, "assets");
  await mkdir(assets, { recursive: true });
  await build({
    entryPoints: {
      player: join(root, "player/main.ts"),
      studio: join(root, "studio/main.tsx"),
    },
    outdir: assets,
    bundle: true,
    format: "esm",
    target: "es2022",
    minify: true,
    legalComments: "none",
    logLevel: "warning",
  });
  for (const page of ["index.html", "favicon.ico", "studio.html", "studio.css", "inspector.css"]) {
    await copyFile(join(root, "pages", page), join(out, page));
  }
  const fontFiles = await buildFonts(assets);
  // The web export copies exactly these files: everything the player page loads, nothing of the studio's.
  const playerFiles = ["index.html", "favicon.ico", "assets/player.js", "assets/player-fonts.css", ...fontFiles];
  await writeFile(join(out, "player-files.txt"), playerFiles.join("\n") + "\n");
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
