import type { KeyedField } from "../fields/FieldRow";
import { commitField } from "../fields/commitField";
import { useForm } from "../fields/FormContext";
import { previewLink } from "../previewLink";
import { FieldFrame } from "./FieldFrame";

/** A sound file path with "選ぶ…", which opens the audio picker; the preview reloads its sounds after a pick. */
export function AudioSlot({ field }: { field: KeyedField }) {
  const form = useForm();
  const stored = field.at.get()?.[field.key];
  const path = typeof stored === "string" ? stored : "";
  return (
    <FieldFrame label={field.label} control="audio" fieldKey={field.key}>
      <div class="slot-line">
        <span class={path ? "slot-value mono" : "slot-value dim"} title={path}>
          {path || "（未指定）"}
        </span>
        <button
          type="button"
          onClick={() =>
            form.pickAudio({
              current: path || undefined,
              taken: (form.store.project.audio ?? []).map((sound) => sound.src).filter(Boolean),
              onPick: (picked) => {
                commitField(form, field, picked);
                previewLink.reloadSounds?.();
              },
            })
          }
        >
          選ぶ…
        </button>
      </div>
    </FieldFrame>
  );
}
