import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { afterEach, describe, expect, it } from "vitest";
import { scanAssets } from "../../tools/sample-media/assetScan";
import { jsonQuote, manifestText } from "../../tools/sample-media/manifestText";
import { encodePng } from "../../tools/sample-media/pngEncode";
import { loadSampleFromDisk, SAMPLE_FOLDER, sampleText } from "../sim/selfCheck/fixtures/sampleOnDisk";
import type { ManifestRecord } from "./types";
import { PictureIndex } from "./validation/PictureIndex";
import { validate } from "./validation/validate";

describe("the sample's manifest.json", () => {
  it("is exactly what a scan of the sample's assets folder writes", () => {
    const scan = scanAssets(join(SAMPLE_FOLDER, "assets"));
    expect(scan.skipped).toEqual([]);
    expect(sampleText("manifest.json")).toBe(manifestText(scan.records));
  });

  it("leaves the sample with nothing for the validator to report", () => {
    const manifest = JSON.parse(sampleText("manifest.json")) as ManifestRecord[];
    expect(validate(loadSampleFromDisk(), new PictureIndex(manifest))).toEqual([]);
  });
});

describe("the manifest scan and its text", () => {
  let folder = "";
  afterEach(() => rmSync(folder, { recursive: true, force: true }));

  function assetsWith(files: Record<string, Buffer | string>): string {
    folder = mkdtempSync(join(tmpdir(), "manifest-"));
    for (const [path, bytes] of Object.entries(files)) {
      mkdirSync(dirname(join(folder, path)), { recursive: true });
      writeFileSync(join(folder, path), bytes);
    }
    return folder;
  }

  const png = (w: number, h: number): Buffer => encodePng(w, h, new Uint8Array(w * h * 4), false);

  it("writes eight lines per record, sorted by id, sizes from the header, case kept", () => {
    const scan = scanAssets(assetsWith({ "kiln/bg.png": png(3, 2), "Kiln/BG.PNG": png(1, 1), "logo.png": png(2, 5) }));
    expect(manifestText(scan.records)).toBe(
      [
        "[",
        "  {",
        '    "id": "Kiln/BG",',
        '    "scene": "Kiln",',
        '    "name": "BG",',
        '    "src": "assets/Kiln/BG.PNG",',
        '    "w": 1,',
        '    "h": 1',
        "  },",
        "  {",
        '    "id": "kiln/bg",',
        '    "scene": "kiln",',
        '    "name": "bg",',
        '    "src": "assets/kiln/bg.png",',
        '    "w": 3,',
        '    "h": 2',
        "  },",
        "  {",
        '    "id": "logo",',
        '    "scene": "",',
        '    "name": "logo",',
        '    "src": "assets/logo.png",',
        '    "w": 2,',
        '    "h": 5',
        "  }",
        "]",
        "",
      ].join("\n"),
    );
  });

  it("skips what is not a picture, names it as the host does, and never enters dot folders", () => {
    const assets = assetsWith({ "a/notes.txt": "x", "a/fake.png": Buffer.from([0xff, 0xd8, 0xff, 0xe0]), ".cache/b.png": png(1, 1), "a/.hidden.png": png(1, 1) });
    const scan = scanAssets(assets);
    expect(scan.records).toEqual([]);
    expect(scan.skipped).toEqual(["PNG として読めません: " + join(assets, "a/fake.png"), "notes.txt"]);
    expect(manifestText(scan.records)).toBe("[\n\n]\n");
  });

  it("orders ids by their UTF-8 bytes, a prefix first", () => {
    // "/" sorts before "_"; U+FF71 sorts before U+1F600 in UTF-8, though not in UTF-16.
    const ids = ["a_b", "😀", "a/b", "ｱ", "a"];
    const records = ids.map((id) => ({ id, scene: "", name: id, src: `assets/${id}.png`, w: 1, h: 1 }));
    const sorted = manifestText(records).split("\n").filter((line) => line.startsWith('    "id"'));
    expect(sorted).toEqual(["a", "a/b", "a_b", "ｱ", "😀"].map((id) => `    "id": "${id}",`));
  });

  it("quotes texts as the host does: short escapes, \\u for other controls, the rest raw", () => {
    expect(jsonQuote('a"b\\c\nd\re\tf\u0001g窯')).toBe('"a\\"b\\\\c\\nd\\re\\tf\\u0001g窯"');
  });
});
