import type { AnchorName, Stretch } from "../../engine/content/types";

/** The fields that place an item in its parent (Parts' anchor rule): offsets from the anchor, or margins when stretched. */
export interface Placed {
  anchor?: AnchorName;
  pivot?: AnchorName;
  stretch?: Stretch;
  x: number;
  y: number;
  /** The far margins of a stretched axis; absent for items without a size of their own. */
  w?: number;
  h?: number;
}

type Row = "top" | "middle" | "bottom";

const rowOf = (name: AnchorName | undefined): Row =>
  name === undefined || name.startsWith("top") ? "top" : name.startsWith("bottom") ? "bottom" : "middle";

const CENTRE_OF_ROW: Readonly<Record<Row, AnchorName>> = { top: "top", middle: "center", bottom: "bottom" };

const stretches = (stretch: Stretch | undefined, axis: "x" | "y") => stretch === axis || stretch === "both";

/** Equal margins on a stretched axis, rounded as window rectangles are stored. */
const evenMargin = (near: number, far: number) => Math.round(((near + far) / 2) * 1e6) / 1e6;

/**
 * Where `item` goes so that it is drawn centred in its parent, whatever its anchor and pivot were: the
 * anchor and pivot take the centre column (and, for both axes, the middle row) and the offsets from the
 * anchor become 0, so the item's pivot lies on the parent's centre. A stretched axis gets equal margins
 * instead. With `horizontal`, only the left–right placement changes; the vertical stays as drawn.
 */
export function centred(item: Placed, horizontal: boolean): Placed {
  const rowOfAnchor = horizontal ? rowOf(item.anchor) : "middle";
  const rowOfPivot = horizontal ? rowOf(item.pivot) : "middle";
  const out: Placed = { ...item, anchor: CENTRE_OF_ROW[rowOfAnchor], pivot: CENTRE_OF_ROW[rowOfPivot] };
  if (!stretches(item.stretch, "x")) out.x = 0;
  else if (item.w !== undefined) out.x = out.w = evenMargin(item.x, item.w);
  if (horizontal) return out;
  if (!stretches(item.stretch, "y")) out.y = 0;
  else if (item.h !== undefined) out.y = out.h = evenMargin(item.y, item.h);
  return out;
}
