// Compresses the pages into the two page tables of the host.
// Usage: node tools/page-table.mjs <out.cpp> <out.bin> <out.pages> <webroot> <sample>
// The table compiled into the host (out.cpp and its blob out.bin) holds only the player's page files,
// those the web root's player-files.txt lists: that executable is what every exported game carries.
// The author's build appends out.pages to it: every file of the web root and the sample game, which the
// host finds at its own end (appended_pages.hpp) and which an export leaves behind.
// The compiled blob is pulled in with .incbin, which compiles in an instant where a multi-megabyte array
// initialiser would take the compiler minutes.
import { readdir, readFile, writeFile } from "node:fs/promises";
import { join, relative, resolve, sep } from "node:path";
import { brotliCompressSync, constants } from "node:zlib";

const [outCpp, outBin, outPages, webRoot, sample] = process.argv.slice(2);
if (!outCpp || !outBin || !outPages || !webRoot || !sample) {
  console.error("usage: node tools/page-table.mjs <out.cpp> <out.bin> <out.pages> <webroot> <sample>");
  process.exit(2);
}

// Documentation of the sample is for its authors; it is not part of the game.
const skipped = new Set(["README.md"]);

async function walk(folder, base, found) {
  const entries = await readdir(folder, { withFileTypes: true });
  for (const entry of entries) {
    if (entry.name.startsWith(".")) continue;
    const full = join(folder, entry.name);
    if (entry.isDirectory()) await walk(full, base, found);
    else if (entry.isFile() && !(folder === base && skipped.has(entry.name))) {
      found.push({ path: "/" + relative(base, full).split(sep).join("/"), full });
    }
  }
}

const alreadyCompressed = /\.(png|jpe?g|webp|woff2?|ogg|mp3|m4a|flac)$/i;

function cString(text) {
  return '"' + text.replace(/[\\"]/g, (c) => "\\" + c).replace(/[\u0000-\u001f\u007f]/g,
    (c) => "\\" + c.charCodeAt(0).toString(8).padStart(3, "0")) + '"';
}

async function compressFiles(files) {
  const chunks = [];
  const entries = [];
  let offset = 0;
  for (const file of files) {
    const bytes = await readFile(file.full);
    const quality = alreadyCompressed.test(file.path) ? 4 : 11;
    const packed = brotliCompressSync(bytes, {
      params: {
        [constants.BROTLI_PARAM_QUALITY]: quality,
        [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
      },
    });
    entries.push({ path: file.path, offset, compressed: packed.length, size: bytes.length });
    chunks.push(packed);
    offset += packed.length;
  }
  return { entries, blob: Buffer.concat(chunks) };
}

// The appended table: the index (a count, then per file its path ending in a zero byte and three
// sizes: offset in the compressed bytes, compressed size, size), the compressed bytes, and the trailer:
// the magic and the length of all of it, trailer included. Numbers are little-endian unsigned 32-bit
// integers but the length, which takes 64 bits.
const APPENDED_MAGIC = "PKPAGES1";

function appendedTable({ entries, blob }) {
  const count = Buffer.alloc(4);
  count.writeUInt32LE(entries.length);
  const parts = [count];
  for (const entry of entries) {
    const sizes = Buffer.alloc(12);
    sizes.writeUInt32LE(entry.offset, 0);
    sizes.writeUInt32LE(entry.compressed, 4);
    sizes.writeUInt32LE(entry.size, 8);
    parts.push(Buffer.from(entry.path + "\0", "utf8"), sizes);
  }
  parts.push(blob);
  const length = parts.reduce((sum, part) => sum + part.length, 0) + 16;
  const trailer = Buffer.alloc(16);
  trailer.write(APPENDED_MAGIC, 0, "latin1");
  trailer.writeBigUInt64LE(BigInt(length), 8);
  parts.push(trailer);
  return Buffer.concat(parts);
}

async function main() {
  const files = [];
  for (const source of [webRoot, sample]) await walk(resolve(source), resolve(source), files);
  files.sort((a, b) => (a.path < b.path ? -1 : a.path > b.path ? 1 : 0));
  for (let i = 1; i < files.length; i++) {
    if (files[i].path === files[i - 1].path) {
      throw new Error(`two files would be served as ${files[i].path}: ${files[i - 1].full} and ${files[i].full}`);
    }
  }
  const listed = (await readFile(join(webRoot, "player-files.txt"), "utf8")).split("\n").filter(Boolean);
  const playerPaths = new Set(["/player-files.txt", ...listed.map((path) => "/" + path)]);
  const playerFiles = files.filter((file) => playerPaths.has(file.path));
  if (playerFiles.length !== playerPaths.size) throw new Error("player-files.txt names files the web root lacks");

  const all = await compressFiles(files);
  await writeFile(outPages, appendedTable(all));
  // The player's files keep the bytes compressed once for the appended table.
  const byPath = new Map(all.entries.map((entry) => [entry.path, entry]));
  const chunks = [];
  const rows = [];
  let offset = 0;
  for (const file of playerFiles) {
    const entry = byPath.get(file.path);
    rows.push(`  {${cString(file.path)}, ${offset}u, ${entry.compressed}u, ${entry.size}u},`);
    chunks.push(all.blob.subarray(entry.offset, entry.offset + entry.compressed));
    offset += entry.compressed;
  }
  await writeFile(outBin, Buffer.concat(chunks));
  const blobPath = resolve(outBin);
  const source = `// Generated by tools/page-table.mjs; do not edit.
#include "builtin_pages.hpp"

asm(".section .rodata\\n"
    ".balign 16\\n"
    ".globl pokira_page_blob\\n"
    ".hidden pokira_page_blob\\n"
    ".type pokira_page_blob, @object\\n"
    "pokira_page_blob:\\n"
    ".incbin \\"${cString(blobPath).slice(1, -1)}\\"\\n"
    ".previous\\n");

extern "C" const unsigned char pokira_page_blob[];

namespace {
const pokira::PageEntry kEntries[] = {
${rows.join("\n")}
};
}  // namespace

namespace pokira {
PageTable builtin_page_table() {
  return PageTable{kEntries, sizeof(kEntries) / sizeof(kEntries[0]), pokira_page_blob};
}
}  // namespace pokira
`;
  await writeFile(outCpp, source);
  console.log(`page tables: ${playerFiles.length} player files, ${offset} bytes compressed; ${files.length} files appended, ${all.blob.length} bytes`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
