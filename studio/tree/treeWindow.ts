// The tree draws only the rows near its scrolled view: a project of a hundred scenes has thousands of
// rows, and laying them all out on every edit costs far more than a frame. Every section head is drawn
// (there are few); the rows of a section outside the drawn band are stood in for by two gaps of their
// height, so the scroll range and every drawn row sit where they would with all rows drawn.

/** Rows are one `--row` high; rows that wrap (add rows) are measured once drawn. */
export const ROW_PX = 28;

/** How far beyond the view rows are still drawn, so a short scroll never shows a blank band. */
export const OVERSCAN_PX = 800;

export interface WindowSection {
  /** The number of rows the section shows (zero when folded). */
  rows: number;
}

export interface SectionSlice {
  /** Drawn rows: `from` inclusive to `to` exclusive. */
  from: number;
  to: number;
  /** Heights of the rows left out above and below the drawn ones. */
  before: number;
  after: number;
}

export interface TreeLayout {
  slices: SectionSlice[];
  /** Where row `index` of section `section` starts, measured from the top of the first section. */
  rowTop(section: number, index: number): number;
}

/**
 * Lays the sections out one after another from `rowHeight` and `headHeight`, and picks per section the
 * rows that meet the band from `top - OVERSCAN_PX` to `top + height + OVERSCAN_PX`.
 */
export function treeLayout(
  sections: readonly WindowSection[],
  headHeight: number,
  rowHeight: (section: number, index: number) => number,
  top: number,
  height: number,
): TreeLayout {
  const low = top - OVERSCAN_PX;
  const high = top + height + OVERSCAN_PX;
  const starts: Float64Array[] = [];
  const slices: SectionSlice[] = [];
  let y = 0;
  sections.forEach((section, sectionIndex) => {
    y += headHeight;
    const tops = new Float64Array(section.rows + 1);
    let from = section.rows;
    let to = section.rows;
    for (let index = 0; index < section.rows; index++) {
      tops[index] = y;
      const bottom = y + rowHeight(sectionIndex, index);
      if (from === section.rows && bottom > low) from = index;
      if (to === section.rows && y >= high) to = index;
      y = bottom;
    }
    tops[section.rows] = y;
    if (to < from) to = from;
    starts.push(tops);
    slices.push({ from, to, before: tops[from]! - tops[0]!, after: tops[section.rows]! - tops[to]! });
  });
  return { slices, rowTop: (section, index) => starts[section]?.[index] ?? 0 };
}

/** The scroll position that brings a row fully into view with the least movement, as `block: "nearest"` would. */
export function nearestScroll(rowTop: number, rowHeight: number, scrollTop: number, viewHeight: number): number {
  if (rowTop < scrollTop) return rowTop;
  if (rowTop + rowHeight > scrollTop + viewHeight) return Math.min(rowTop, rowTop + rowHeight - viewHeight);
  return scrollTop;
}
