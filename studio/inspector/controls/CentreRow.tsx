import type { StudioStore } from "../../store/StudioStore";
import type { FieldRow } from "../fields/FieldRow";

/**
 * The "そろえる" row: the button `label` centres the item on both axes (the undo step `step`), "左右を中央"
 * only left to right; each runs `centre` with whether only the horizontal placement changes.
 */
export function centreRow(store: StudioStore, label: string, step: string, centre: (horizontal: boolean) => void): FieldRow {
  return {
    control: "custom",
    render: () => (
      <div class="field" data-control="centre">
        <div class="field-label">そろえる</div>
        <div class="inline-line">
          <button type="button" onClick={() => store.edit(step, () => centre(false))}>
            {label}
          </button>
          <button type="button" onClick={() => store.edit("左右を中央に", () => centre(true))}>
            左右を中央
          </button>
        </div>
      </div>
    ),
  };
}
