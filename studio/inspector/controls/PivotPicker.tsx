import type { AnchorName } from "../../../engine/content/types";
import { cellOfPivot, PIVOT_WORDS, pivotOfCell } from "../anchorGrid";

export function PivotPicker(props: { label: string; pivot?: string; title?: string; choose(pivot: AnchorName): void }) {
  const current = cellOfPivot(props.pivot);
  return (
    <div class="field" data-control="pivot" title={props.title}>
      <div class="field-label">
        {props.label} <span class="dim">{PIVOT_WORDS[current]}</span>
      </div>
      <div class="grid-picker three">
        {PIVOT_WORDS.map((word, index) => (
          <button type="button" key={word} class={index === current ? "cell on" : "cell"} title={word} onClick={() => props.choose(pivotOfCell(index))} />
        ))}
      </div>
    </div>
  );
}
