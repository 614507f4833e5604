import { importGroup, pictureDropTarget } from "../../pickers/importPictures";
import type { PictureRow } from "../fields/FieldRow";
import { clearField, commitField } from "../fields/commitField";
import { useForm } from "../fields/FormContext";
import { FieldFrame } from "./FieldFrame";

/** A picture id with "選ぶ…" (the picture picker) and a button that clears it; picking "draw nothing" clears it too. */
export function PictureSlot({ row }: { row: PictureRow }) {
  const form = useForm();
  const stored = row.at.get()?.[row.key];
  const id = typeof stored === "string" ? stored : "";
  const shown = stored === undefined ? (row.emptyText ?? "（なし）") : id === "" ? (row.blankText ?? "（なし）") : id;
  const clear = () => (row.clear ? row.clear() : clearField(form, row, row.clearStep));
  return (
    <FieldFrame label={row.label} control="picture" fieldKey={row.key} hint={row.hint} title={row.title}>
      <div class="slot-line" {...pictureDropTarget(() => importGroup(form.store.scene), (picked) => commitField(form, row, picked))}>
        <span class={id ? "slot-value mono" : "slot-value dim"}>{shown}</span>
        <button
          type="button"
          onClick={() =>
            form.pickPicture({
              part: row.part,
              current: id || undefined,
              onPick: (picked) => {
                if (picked !== null && picked !== "") commitField(form, row, picked);
                else if (row.storeEmptyPick) commitField(form, row, "");
                else clear();
              },
            })
          }
        >
          選ぶ…
        </button>
        {stored !== undefined && (
          <button type="button" onClick={clear}>
            {row.clearText ?? "外す"}
          </button>
        )}
      </div>
    </FieldFrame>
  );
}
