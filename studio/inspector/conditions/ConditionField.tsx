import type { Condition } from "../../../engine/content/types";
import { contradiction } from "../../../engine/sim/contradiction";
import { describe } from "../../../engine/sim/describe";
import type { ConditionRow } from "../fields/FieldRow";
import { useForm } from "../fields/FormContext";
import { andedWithState, gaugeTemplate } from "./conditionTree";
import { ConditionNode } from "./ConditionNode";
import { documentLabels } from "./documentLabels";

function isCondition(value: unknown): value is Condition {
  return typeof value === "object" && value !== null && typeof (value as { op?: unknown }).op === "string";
}

/** A condition as a Japanese sentence and as a tree of drop-down rows; every change is one step. */
export function ConditionField({ row }: { row: ConditionRow }) {
  const form = useForm();
  const { project } = form.store;
  const stored = row.at.get()?.[row.key];
  const set = (next: Condition | undefined) =>
    form.store.edit(
      row.step,
      () => {
        if (next === undefined) delete row.at.take()[row.key];
        else row.at.take()[row.key] = next;
      },
      form.scope,
    );
  return (
    <div class="field condition" data-control="condition" data-key={row.key}>
      <div class="section-head">{row.label || "条件"}</div>
      {row.hint && <div class="hint">{row.hint}</div>}
      {!isCondition(stored) ? (
        <div class="condition-empty">
          <span class="dim">条件なし（常に通る）</span>
          <button type="button" onClick={() => set(gaugeTemplate(project))}>
            条件を付ける
          </button>
        </div>
      ) : (
        <>
          <div class="condition-sentence">{describe(stored, documentLabels(project))}</div>
          {contradiction(stored) && <div class="hint bad contradiction">⚠ {contradiction(stored)}</div>}
          <ConditionNode node={stored} path={[]} root={stored} set={set} remove={() => set(undefined)} removeTitle="この条件を外す" />
          {stored.op !== "and" && stored.op !== "or" && (
            <button type="button" class="add-and" onClick={() => set(andedWithState(stored, project))}>
              ＋ 条件を足す（かつ）
            </button>
          )}
        </>
      )}
    </div>
  );
}
