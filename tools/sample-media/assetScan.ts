// Finds the pictures below an assets folder the way the host's scan does: entries in byte order of
// their names, dot names ignored at every level, ".png" in any letter case, sizes from the PNG header.
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import type { ManifestRecord } from "../../engine/content/types";
import { compareBytes } from "./manifestText";

const PNG_SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

export interface AssetScan {
  records: ManifestRecord[];
  /** Files that were not listed, described as the host's scan describes them. */
  skipped: string[];
}

function pictureRecord(rel: string, bytes: Buffer): ManifestRecord | undefined {
  const isPng = bytes.length >= 24 && bytes.subarray(0, 8).equals(PNG_SIGNATURE) && bytes.toString("latin1", 12, 16) === "IHDR";
  if (!isPng) return undefined;
  const id = rel.slice(0, -4);
  const slash = id.indexOf("/");
  const fileName = rel.slice(rel.lastIndexOf("/") + 1);
  return {
    id,
    scene: slash < 0 ? "" : id.slice(0, slash),
    name: fileName.slice(0, fileName.lastIndexOf(".")),
    src: "assets/" + rel,
    w: bytes.readUInt32BE(16),
    h: bytes.readUInt32BE(20),
  };
}

export function scanAssets(assetsFolder: string): AssetScan {
  const scan: AssetScan = { records: [], skipped: [] };
  const visit = (folder: string, relFolder: string): void => {
    const entries = readdirSync(folder, { withFileTypes: true }).sort((a, b) => compareBytes(a.name, b.name));
    for (const entry of entries) {
      if (entry.name.startsWith(".")) continue;
      const path = join(folder, entry.name);
      const rel = relFolder + entry.name;
      if (entry.isDirectory()) visit(path, rel + "/");
      else if (entry.isFile() && /\.png$/i.test(entry.name)) {
        let bytes: Buffer;
        try {
          bytes = readFileSync(path);
        } catch (error) {
          scan.skipped.push(`${path}: ${(error as Error).message}`);
          continue;
        }
        const record = pictureRecord(rel, bytes);
        if (record) scan.records.push(record);
        else scan.skipped.push("PNG として読めません: " + path);
      } else if (entry.isFile()) scan.skipped.push(entry.name);
    }
  };
  visit(assetsFolder, "");
  return scan;
}
