import { expect, it } from "vitest";
import { inLoadingSet } from "./manifest";
import type { ManifestRecord } from "./types";

function picture(id: string, scene: string): ManifestRecord {
  return { id, scene, name: id.split("/").pop()!, src: `assets/${id}.png`, w: 1, h: 1 };
}

it("loads root, common and listed groups only", () => {
  const pictures = [picture("logo", ""), picture("common/frame", "common"), picture("wheel/bg", "wheel"), picture("kiln/bg", "kiln")];
  expect(pictures.filter((record) => inLoadingSet(record, ["wheel"])).map((record) => record.id)).toEqual([
    "logo",
    "common/frame",
    "wheel/bg",
  ]);
});
