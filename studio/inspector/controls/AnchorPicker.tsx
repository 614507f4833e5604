import { ANCHOR_COLUMNS, ANCHOR_ROWS, anchorOfCell, cellOfAnchor } from "../anchorGrid";
import type { AnchorName, Stretch } from "../../../engine/content/types";

/** The 4 × 4 grid of anchors, the last column and row stretching the item along that axis. */
export function AnchorPicker(props: { anchor?: string; stretch?: string; choose(anchor: AnchorName, stretch: Stretch | undefined): void }) {
  const current = cellOfAnchor(props.anchor, props.stretch);
  return (
    <div class="field" data-control="anchor">
      <div class="field-label">
        アンカー <span class="dim">{ANCHOR_COLUMNS[current.column]} ／ {ANCHOR_ROWS[current.row]}</span>
      </div>
      <div class="grid-picker four">
        {ANCHOR_ROWS.map((rowWord, row) =>
          ANCHOR_COLUMNS.map((columnWord, column) => (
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
