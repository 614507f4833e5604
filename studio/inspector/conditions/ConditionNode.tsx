import type { Condition, ProjectDoc } from "../../../engine/content/types";
import { contradiction } from "../../../engine/sim/contradiction";
import { useForm } from "../fields/FormContext";
import { COMPARISONS, gaugeTemplate, KIND_ENTRIES, replaceAt, withKind, withoutOperand, type ConditionOp } from "./conditionTree";

interface NodeProps {
  node: Condition;
  path: readonly number[];
  root: Condition;
  set(next: Condition): void;
  remove?: () => void;
  removeTitle?: string;
}

interface Choice {
  label: string;
  value: string;
}

function Choose(props: { value: string; choices: readonly Choice[]; onChoose(value: string): void; title?: string }) {
  const known = props.choices.some((choice) => choice.value === props.value);
  return (
    <select value={props.value} title={props.title} onChange={(event) => props.onChoose((event.currentTarget as HTMLSelectElement).value)}>
      {!known && <option value={props.value}>{props.value === "" ? "（なし）" : props.value}</option>}
      {props.choices.map((choice) => (
        <option key={choice.value} value={choice.value}>
          {choice.label}
        </option>
      ))}
    </select>
  );
}

/** A number in a condition: text that is no number stores 0. */
function ValueBox(props: { value: number; onValue(value: number): void }) {
  return (
    <input
      type="number"
      step="any"
      class="value"
      value={props.value}
      onInput={(event) => {
        const number = Number((event.currentTarget as HTMLInputElement).value);
        props.onValue(Number.isFinite(number) ? number : 0);
      }}
    />
  );
}

const entities = (list: readonly { id: string; label?: string }[] | undefined): Choice[] =>
  (list ?? []).map((entry) => ({ value: entry.id, label: entry.label || entry.id }));

const comparisons: Choice[] = COMPARISONS.map(({ cmp, label }) => ({ value: cmp, label }));

const HAND: Choice[] = [
  { value: "none", label: "離している" },
  { value: "resting", label: "置いている" },
  { value: "active", label: "動かしている" },
];

function paramNames(project: ProjectDoc): Choice[] {
  return [
    { value: "hand", label: "手の接触状態" },
    { value: "holdMs", label: "押下時間(ms)" },
    { value: "dragCount", label: "ドラッグ回数" },
    ...(project.params ?? []).map((param) => ({ value: param.id, label: param.unit ? `${param.label || param.id}（${param.unit}）` : param.label || param.id })),
  ];
}

function Operands({ node, path, root, set }: NodeProps) {
  const form = useForm();
  const of = Array.isArray(node.of) ? (node.of as Condition[]) : [];
  const change = (next: Condition) => set(replaceAt(root, path, () => next));
  return (
    <div class="operands">
      {of.map((member, index) => (
        <ConditionNode
          key={index}
          node={member}
          path={[...path, index]}
          root={root}
          set={set}
          remove={() => change(withoutOperand(node, index))}
          removeTitle="この条件を外す"
        />
      ))}
      <button type="button" class="add-operand" onClick={() => change({ ...node, of: [...of, gaugeTemplate(form.store.project)] })}>
        ＋ 条件を足す
      </button>
    </div>
  );
}

/** One node of the tree: its kind list and the controls of that kind; nested nodes indent by depth. */
export function ConditionNode(props: NodeProps) {
  const { node, path, root, set } = props;
  const { project } = useForm().store;
  const update = (patch: Record<string, unknown>) => set(replaceAt(root, path, (current) => ({ ...current, ...patch })));
  const id = typeof node.id === "string" ? node.id : "";
  const value = typeof node.value === "number" ? node.value : 0;
  const mark = node.op === "and" && path.length > 0 ? contradiction(node) : undefined;
  let controls;
  switch (node.op as ConditionOp) {
    case "gauge":
      controls = (
        <>
          <Choose value={id} choices={entities(project.gauges)} onChoose={(next) => update({ id: next })} />
          <Choose value={String(node.cmp)} choices={comparisons} onChoose={(cmp) => update({ cmp })} />
          <ValueBox value={value} onValue={(next) => update({ value: next })} />
        </>
      );
      break;
    case "state": {
      const stages = project.states.find((state) => state.id === id)?.stages;
      controls = (
        <>
          <Choose value={id} choices={entities(project.states)} onChoose={(next) => update({ id: next })} />
          <Choose value={String(node.cmp)} choices={comparisons} onChoose={(cmp) => update({ cmp })} />
          {stages && stages.length > 0 ? (
            <Choose value={String(value)} choices={stages.map((stage, index) => ({ value: String(index), label: `${index}: ${stage.label}` }))} onChoose={(next) => update({ value: Number(next) })} />
          ) : (
            <ValueBox value={value} onValue={(next) => update({ value: next })} />
          )}
        </>
      );
      break;
    }
    case "flag":
      controls = (
        <>
          <Choose value={id} choices={entities(project.flags)} onChoose={(next) => update({ id: next })} />
          <Choose
            value={node.value === false ? "false" : "true"}
            choices={[
              { value: "true", label: "が済んでいる" },
              { value: "false", label: "がまだ" },
            ]}
            onChoose={(next) => update({ value: next === "true" })}
          />
        </>
      );
      break;
    case "param": {
      const name = typeof node.name === "string" ? node.name : "";
      controls = (
        <>
          <Choose value={name} choices={paramNames(project)} onChoose={(next) => update({ name: next, value: next === "hand" ? "active" : 0 })} />
          <Choose value={String(node.cmp)} choices={comparisons} onChoose={(cmp) => update({ cmp })} />
          {name === "hand" ? (
            <Choose value={String(node.value)} choices={HAND} onChoose={(next) => update({ value: next })} />
          ) : (
            <ValueBox value={value} onValue={(next) => update({ value: next })} />
          )}
        </>
      );
      break;
    }
    case "setting":
      controls = (
        <>
          <Choose value={id} choices={entities(project.settings)} onChoose={(next) => update({ id: next })} />
          <Choose
            value={node.value === 0 ? "0" : "1"}
            choices={[
              { value: "1", label: "が ON" },
              { value: "0", label: "が OFF" },
            ]}
            onChoose={(next) => update({ cmp: "==", value: Number(next) })}
          />
        </>
      );
      break;
    case "difficulty":
      controls = (
        <>
          <span class="dim">いま選んでいる難易度が</span>
          <Choose value={id} choices={entities(project.difficulties)} onChoose={(next) => update({ id: next })} />
        </>
      );
      break;
    case "and":
    case "or":
    case "not":
    case "always":
      break;
  }
  return (
    <div class="condition-node" data-op={node.op} style={{ marginLeft: path.length > 0 ? "12px" : undefined }}>
      <div class="condition-row">
        <Choose
          value={node.op}
          choices={KIND_ENTRIES.map(({ op, label }) => ({ value: op, label }))}
          onChoose={(op) => set(replaceAt(root, path, (current) => withKind(current, op as ConditionOp, project)))}
        />
        {controls}
        {props.remove && (
          <button type="button" class="icon remove" title={props.removeTitle} onClick={props.remove}>
            ×
          </button>
        )}
      </div>
      {mark && <div class="hint bad contradiction">⚠ {mark}</div>}
      {(node.op === "and" || node.op === "or") && <Operands {...props} />}
      {node.op === "not" && typeof node.of === "object" && node.of !== null && <ConditionNode node={node.of as Condition} path={[...path, 0]} root={root} set={set} />}
    </div>
  );
}
