import type { PresetEntry, ProjectDoc } from "../../../engine/content/types";
import type { RecordRef } from "../fields/RecordRef";
import { useForm } from "../fields/FormContext";

export interface PresetSteps {
  add: string;
  target: string;
  stage: string;
  onOff: string;
  remove: string;
}

/**
 * States and flags set to a value (on a line, on entering a scene): one row per entry with the target
 * list in two groups, then "オン"/"オフ" for a flag or the stage list of a state, and a delete button.
 */
export function PresetEntries({ at, listKey, title, steps }: { at: RecordRef; listKey: string; title: string; steps: PresetSteps }) {
  const form = useForm();
  const { project } = form.store;
  const stored = at.get()?.[listKey];
  const entries = Array.isArray(stored) ? (stored as PresetEntry[]) : [];
  const change = (step: string, next: (list: PresetEntry[]) => PresetEntry[]) =>
    form.store.edit(
      step,
      () => {
        const record = at.take();
        const list = next(Array.isArray(record[listKey]) ? [...(record[listKey] as PresetEntry[])] : []);
        if (list.length === 0) delete record[listKey];
        else record[listKey] = list;
      },
      form.scope,
    );
  const replace = (step: string, index: number, entry: PresetEntry) => change(step, (list) => list.map((old, at) => (at === index ? entry : old)));
  return (
    <div class="presets" data-control="presets" data-key={listKey}>
      <div class="section-head">
        <span>{title}</span>
        <button
          type="button"
          class="icon add"
          title="状態/フラグを足す"
          onClick={() => {
            const entry = firstPresetEntry(project);
            if (entry) change(steps.add, (list) => [...list, entry]);
          }}
        >
          ＋
        </button>
      </div>
      {entries.map((entry, index) => (
        <PresetEntryRow
          key={index}
          entry={entry}
          project={project}
          onChange={(next, part) => replace(part === "target" ? steps.target : part === "onOff" ? steps.onOff : steps.stage, index, next)}
          onRemove={() => change(steps.remove, (list) => list.filter((_, at) => at !== index))}
        />
      ))}
    </div>
  );
}

/** What a new entry sets: the first state at stage 0, else the first flag on. */
export function firstPresetEntry(project: ProjectDoc): PresetEntry | undefined {
  return project.states[0] ? { id: project.states[0].id, value: 0 } : project.flags[0] ? { id: project.flags[0].id, value: true } : undefined;
}

/**
 * One entry: the target list in two groups, then "オン"/"オフ" for a flag or the stage of a state, and a
 * delete button. `part` says which of the controls changed, for forms that label each with its own step.
 */
export function PresetEntryRow({ entry, project, onChange, onRemove }: {
  entry: PresetEntry;
  project: ProjectDoc;
  onChange(next: PresetEntry, part: "target" | "onOff" | "stage"): void;
  onRemove(): void;
}) {
  const isFlag = typeof entry.value === "boolean";
  const stages = isFlag ? undefined : project.states.find((state) => state.id === entry.id)?.stages;
  return (
    <div class="preset-row">
      <select
        value={`${isFlag ? "flag" : "state"}:${entry.id}`}
        onChange={(event) => {
          const [kind, ...rest] = (event.currentTarget as HTMLSelectElement).value.split(":");
          onChange({ id: rest.join(":"), value: kind === "flag" ? true : 0 }, "target");
        }}
      >
        <optgroup label="ステート">
          {project.states.map((state) => (
            <option key={state.id} value={`state:${state.id}`}>
              {state.label || state.id}
            </option>
          ))}
        </optgroup>
        <optgroup label="フラグ">
          {project.flags.map((flag) => (
            <option key={flag.id} value={`flag:${flag.id}`}>
              {flag.label || flag.id}
            </option>
          ))}
        </optgroup>
      </select>
      {isFlag ? (
        <select value={entry.value ? "on" : "off"} onChange={(event) => onChange({ id: entry.id, value: (event.currentTarget as HTMLSelectElement).value === "on" }, "onOff")}>
          <option value="on">オン</option>
          <option value="off">オフ</option>
        </select>
      ) : stages && stages.length > 0 ? (
        <select value={String(entry.value)} onChange={(event) => onChange({ id: entry.id, value: Number((event.currentTarget as HTMLSelectElement).value) }, "stage")}>
          {stages.map((stage, stageIndex) => (
            <option key={stageIndex} value={String(stageIndex)}>
              {stageIndex}: {stage.label}
            </option>
          ))}
        </select>
      ) : (
        <input
          type="number"
          step={1}
          value={Number(entry.value)}
          onInput={(event) => {
            const value = Number((event.currentTarget as HTMLInputElement).value);
            if (Number.isFinite(value) && (event.currentTarget as HTMLInputElement).value.trim() !== "") onChange({ id: entry.id, value }, "stage");
          }}
        />
      )}
      <button type="button" class="icon remove" title="行を削除" onClick={onRemove}>
        ×
      </button>
    </div>
  );
}
