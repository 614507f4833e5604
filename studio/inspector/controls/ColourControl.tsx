import { useState } from "preact/hooks";
import type { ColourRow } from "../fields/FieldRow";
import { clearField, commitField } from "../fields/commitField";
import { useForm } from "../fields/FormContext";
import { isColourText, isHexColour } from "../colourText";
import { FieldFrame } from "./FieldFrame";

/**
 * A native picker and a text box. Text that is no colour ("#12", "red-ish") is refused: the box shows it
 * marked bad until it reads as one or is left, and the document keeps its colour.
 */
export function ColourControl({ row }: { row: ColourRow }) {
  const form = useForm();
  const [refused, setRefused] = useState<string | null>(null);
  const stored = row.at.get()?.[row.key];
  const text = typeof stored === "string" ? stored : "";
  const pickerValue = isHexColour(text) ? text : row.shown && isHexColour(row.shown) ? row.shown : "#000000";
  const take = (value: string) => {
    if (value.trim() === "" || isColourText(value)) {
      setRefused(null);
      commitField(form, row, value.trim());
    } else setRefused(value);
  };
  return (
    <FieldFrame label={row.label} control="colour" fieldKey={row.key} hint={row.hint} title={row.title}>
      <div class="colour-line">
        <input type="color" value={pickerValue} onInput={(event) => take((event.currentTarget as HTMLInputElement).value)} />
        <input
          type="text"
          class={refused === null ? "mono" : "mono refused"}
          value={refused ?? text}
          placeholder={row.shown ? `既定 ${row.shown}` : "#666666 / rgba(...)"}
          onInput={(event) => take((event.currentTarget as HTMLInputElement).value)}
          onBlur={() => setRefused(null)}
        />
        {row.reset && stored !== undefined && (
          <button type="button" onClick={() => clearField(form, row, row.reset!)}>
            {row.reset}
          </button>
        )}
      </div>
    </FieldFrame>
  );
}
