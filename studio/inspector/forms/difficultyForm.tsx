import type { Difficulty } from "../../../engine/content/types";
import { EditOps } from "../../ops/EditOps";
import type { StudioStore } from "../../store/StudioStore";
import { OpCheck } from "../controls/OpCheck";
import { rows, type FieldRow, type NumberRow } from "../fields/FieldRow";
import { childRecord, recordOf } from "../fields/RecordRef";
import { entityRow, idRow } from "./entityHead";

export function difficultyForm(store: StudioStore, difficulty: Difficulty): FieldRow[] {
  const { project } = store;
  const at = recordOf(difficulty);
  const gain = childRecord(at, "gainScale");
  const decay = childRecord(at, "decayScale");
  const isDefault = project.defaultDifficulty === difficulty.id;
  const decaying = project.gauges.filter((gauge) => (gauge.decay?.length ?? 0) > 0);
  return rows([
    { control: "section", label: "難易度", hint: "ゲージの増え方と減り方の倍率だけを変えます。" },
    { control: "text", label: "表示名", at, key: "label", step: "難易度名" },
    idRow("difficulty", difficulty.id),
    {
      control: "custom",
      render: () => (
        <OpCheck
          label="これを既定にする"
          checked={isDefault}
          // Either way the box is clicked, this difficulty becomes the default: unticking the default leaves no default.
          run={() => !isDefault && store.edit("既定の難易度", () => (project.defaultDifficulty = difficulty.id), "project")}
        />
      ),
    },
    { control: "section", label: "増加の倍率" },
    ...project.gauges.map((gauge): NumberRow => ({ control: "number", label: gauge.label || gauge.id, at: gain, key: gauge.id, step: "増加倍率", stepSize: 0.1, shown: 1 })),
    { control: "section", label: "減衰の倍率", hint: "自動減衰のあるゲージだけです。" },
    ...decaying.map((gauge): NumberRow => ({ control: "number", label: gauge.label || gauge.id, at: decay, key: gauge.id, step: "減衰倍率", stepSize: 0.1, shown: 1 })),
    project.difficulties.length > 1 &&
      entityRow({ word: "難易度", duplicate: () => EditOps.duplicateInList(store, "difficulty", difficulty.id), remove: () => EditOps.removeDifficulty(store, difficulty.id) }),
  ]);
}
