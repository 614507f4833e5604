import type { BubbleLook, Rect, Size } from "../../content/types";

/** The pictures of a bubble set, by their key in the set. */
export type BubblePart = "tl" | "tr" | "bl" | "br" | "top" | "bottom" | "left" | "right" | "center" | "tailDown" | "tailUp" | "tailLeft" | "tailRight";

/** One picture of a bubble stretched over a surface rectangle. */
export interface BubblePiece {
  part: BubblePart;
  rect: Rect;
}

/** The size of a part's loaded picture; nothing for a part the set lacks or whose picture is not loaded. */
export type PartSizes = (part: BubblePart) => Size | undefined;

/** Sizes of the set's parts from a picture lookup by asset id. */
export function partSizesOf(look: BubbleLook, pictureSize: (assetId: string) => Size | undefined): PartSizes {
  return (part) => {
    const id = look[part];
    return typeof id === "string" && id !== "" ? pictureSize(id) : undefined;
  };
}
