import type { ProjectDoc } from "../../../engine/content/types";
import type { ConditionLabels } from "../../../engine/sim/describe";

function labelIn(list: readonly { id: string; label?: string }[] | undefined, id: string): string {
  const label = list?.find((entry) => entry.id === id)?.label;
  return typeof label === "string" && label !== "" ? label : id;
}

/** The names a condition sentence uses, read from the project's definitions; each falls back to the id. */
export function documentLabels(project: ProjectDoc): ConditionLabels {
  return {
    gaugeLabel: (id) => labelIn(project.gauges, id),
    stateLabel: (id) => labelIn(project.states, id),
    stageLabel: (id, index) => project.states.find((state) => state.id === id)?.stages?.[index]?.label || String(index),
    flagLabel: (id) => labelIn(project.flags, id),
    paramLabel: (id) => labelIn(project.params, id),
    settingLabel: (id) => labelIn(project.settings, id),
    difficultyLabel: (id) => labelIn(project.difficulties, id),
  };
}
