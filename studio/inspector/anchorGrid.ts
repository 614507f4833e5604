// The anchor picker's grid and the words its captions and titles use.

import type { AnchorName, Stretch } from "../../engine/content/types";

export const ANCHOR_COLUMNS = ["左", "中央", "右", "横に伸ばす"] as const;
export const ANCHOR_ROWS = ["上", "中央", "下", "縦に伸ばす"] as const;

const NAMES: AnchorName[][] = [
  ["topleft", "top", "topright"],
  ["left", "center", "right"],
  ["bottomleft", "bottom", "bottomright"],
];

/** A cell of the 4 × 4 grid as anchor and stretch: a stretch column counts as left, a stretch row as top. */
export function anchorOfCell(column: number, row: number): { anchor: AnchorName; stretch: Stretch | undefined } {
  const stretchX = column === 3;
  const stretchY = row === 3;
  const anchor = NAMES[stretchY ? 0 : row]![stretchX ? 0 : column]!;
  const stretch: Stretch | undefined = stretchX && stretchY ? "both" : stretchX ? "x" : stretchY ? "y" : undefined;
  return { anchor, stretch };
}

/** The cell showing an anchor and stretch. */
export function cellOfAnchor(anchor: string | undefined, stretch: string | undefined): { column: number; row: number } {
  const at = pointCell(anchor);
  return { column: stretch === "x" || stretch === "both" ? 3 : at.column, row: stretch === "y" || stretch === "both" ? 3 : at.row };
}

function pointCell(name: string | undefined): { column: number; row: number } {
  for (let row = 0; row < 3; row++) {
    const column = NAMES[row]!.indexOf(name as AnchorName);
    if (column >= 0) return { column, row };
  }
  return { column: 0, row: 0 };
}

export const PIVOT_WORDS = ["左上", "上・中央", "右上", "左・中央", "中心", "右・中央", "左下", "下・中央", "右下"] as const;

export function pivotOfCell(index: number): AnchorName {
  return NAMES[Math.floor(index / 3)]![index % 3]!;
}

export function cellOfPivot(name: string | undefined): number {
  const { column, row } = pointCell(name);
  return row * 3 + column;
}
