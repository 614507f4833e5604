import { ANCHOR_COLUMNS, ANCHOR_ROWS, anchorOfCell, cellOfAnchor } from "../anchorGrid";
import type { AnchorName, Stretch } from "../../../engine/content/types";

/**
 * The 4 × 4 grid of anchors, the last column and row stretching the item along that axis; 3 × 3 without
 * them for items that never stretch (a gauge bar).
 */
export function AnchorPicker(props: { anchor?: string; stretch?: string; stretchable: boolean; choose(anchor: AnchorName, stretch: Stretch | undefined): void }) {
  const current = cellOfAnchor(props.anchor, props.stretchable ? props.stretch : undefined);
  const cells = props.stretchable ? 4 : 3;
  return (
    <div class="field" data-control="anchor">
      <div class="field-label">
        アンカー <span class="dim">{ANCHOR_COLUMNS[current.column]} ／ {ANCHOR_ROWS[current.row]}</span>
      </div>
      <div class={`grid-picker ${props.stretchable ? "four" : "three"}`}>
        {ANCHOR_ROWS.slice(0, cells).map((rowWord, row) =>
          ANCHOR_COLUMNS.slice(0, cells).map((columnWord, column) => (
            <button
              type="button"
              key={`${row}-${column}`}
              class={row === current.row && column === current.column ? "cell on" : "cell"}
              title={`${columnWord} ／ ${rowWord}`}
              onClick={() => {
                const { anchor, stretch } = anchorOfCell(column, row);
                props.choose(anchor, stretch);
              }}
            />
          )),
        )}
      </div>
    </div>
  );
}
