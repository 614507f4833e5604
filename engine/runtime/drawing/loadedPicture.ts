import type { PictureSource } from "../hostParts";
import type { TextureEntry } from "../TextureCache";

/** The loaded picture of an asset id; nothing for an empty or missing id or a picture not loaded. */
export function loadedPicture(pictures: PictureSource, id: unknown): TextureEntry | undefined {
  return typeof id === "string" && id !== "" ? pictures.get(id) : undefined;
}
