// The drawing page: Node asks it for the list of pictures and then for each picture's pixels.
import { seededRandom } from "../../../engine/sim/random";
import { seedOf } from "../seedOf";
import { loadLettering } from "./lettering";
import { pictures } from "./pictures";

export interface PictureSize {
  id: string;
  w: number;
  h: number;
  opaque: boolean;
}

export interface SampleMediaPage {
  ready: Promise<void>;
  list(): PictureSize[];
  /** Straight-alpha RGBA bytes of the picture, base64-encoded. */
  render(id: string): Promise<string>;
}

declare global {
  interface Window {
    sampleMedia: SampleMediaPage;
  }
}

function base64(bytes: Uint8ClampedArray<ArrayBuffer>): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result).slice(String(reader.result).indexOf(",") + 1));
    reader.onerror = () => reject(reader.error);
    reader.readAsDataURL(new Blob([bytes]));
  });
}

const byId = new Map(pictures.map((picture) => [picture.id, picture]));

window.sampleMedia = {
  ready: loadLettering(),
  list: () => pictures.map(({ id, w, h, opaque }) => ({ id, w, h, opaque: opaque ?? false })),
  async render(id) {
    const picture = byId.get(id);
    if (!picture) throw new Error(`絵がありません: ${id}`);
    // A canvas read back often is kept in memory and drawn by the CPU, the same way on every machine.
    const ctx = new OffscreenCanvas(picture.w, picture.h).getContext("2d", { willReadFrequently: true })!;
    picture.draw(ctx, seededRandom(seedOf(id)));
    return base64(ctx.getImageData(0, 0, picture.w, picture.h).data);
  },
};
