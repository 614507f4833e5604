import type { Effect, Gauge } from "../../../engine/content/types";
import { EditOps } from "../../ops/EditOps";
import { stageOptions } from "./choices";
import type { StudioStore } from "../../store/StudioStore";

const TYPES: { type: string; label: string }[] = [
  { type: "showWindow", label: "ウィンドウを表示" },
  { type: "setState", label: "ステートを設定" },
  { type: "setFlag", label: "フラグを設定" },
  { type: "freezeGauge", label: "ゲージの増加を止める" },
  { type: "disableInterrupt", label: "中断を無効化" },
  { type: "reaction", label: "リアクションを再生" },
];

const STEP = "効果の種類を変更";

function template(store: StudioStore, type: string): Effect {
  const { project, scene } = store;
  switch (type) {
    case "showWindow":
      return { type, window: scene?.windows[0]?.id ?? "" };
    case "setState":
      return { type, id: project.states[0]?.id ?? "", value: 1 };
    case "setFlag":
      return { type, id: project.flags[0]?.id ?? "", value: true };
    case "reaction":
      return { type, id: scene?.reactions[0]?.id ?? "" };
    default:
      return { type, id: project.gauges[0]?.id ?? "" };
  }
}

/** The restricted effects of one threshold: a type list, its target and a delete button per row. */
export function ThresholdEffects({ store, gauge, index }: { store: StudioStore; gauge: Gauge; index: number }) {
  const { project, scene } = store;
  const effects = gauge.thresholds?.[index]?.effects ?? [];
  const change = (at: number, next: Effect) =>
    store.edit(
      STEP,
      () => {
        const list = store.project.gauges.find((candidate) => candidate.id === gauge.id)?.thresholds?.[index]?.effects;
        if (list) list[at] = next;
      },
      "project",
    );
  const targets = (effect: Effect): { key: string; options: { value: string; label: string }[] } => {
    switch (effect.type) {
      case "showWindow":
        return { key: "window", options: (scene?.windows ?? []).map((window) => ({ value: window.id, label: window.title || window.id })) };
      case "setState":
        return { key: "id", options: project.states.map((state) => ({ value: state.id, label: state.label || state.id })) };
      case "setFlag":
        return { key: "id", options: project.flags.map((flag) => ({ value: flag.id, label: flag.label || flag.id })) };
      case "reaction":
        return { key: "id", options: (scene?.reactions ?? []).map((reaction) => ({ value: reaction.id, label: reaction.label || reaction.id })) };
      default:
        return { key: "id", options: project.gauges.map((each) => ({ value: each.id, label: each.label || each.id })) };
    }
  };
  return (
    <div class="threshold-effects" data-control="thresholdEffects">
      {effects.map((effect, at) => {
        const target = targets(effect);
        const current = String(effect[target.key] ?? "");
        const stages = effect.type === "setState" ? stageOptions(project, effect.id) : null;
        return (
          <div class="after-row" key={at}>
            <select value={effect.type} onChange={(event) => change(at, template(store, (event.currentTarget as HTMLSelectElement).value))}>
              {!TYPES.some((entry) => entry.type === effect.type) && <option value={effect.type}>{effect.type}</option>}
              {TYPES.map((entry) => (
                <option key={entry.type} value={entry.type}>
                  {entry.label}
                </option>
              ))}
            </select>
            <select value={current} onChange={(event) => change(at, { ...effect, [target.key]: (event.currentTarget as HTMLSelectElement).value })}>
              {!target.options.some((option) => option.value === current) && <option value={current}>{current || "（なし）"}</option>}
              {target.options.map((option) => (
                <option key={option.value} value={option.value}>
                  {option.label}
                </option>
              ))}
            </select>
            {stages && (
              <select value={String(effect.value ?? 0)} onChange={(event) => change(at, { ...effect, value: Number((event.currentTarget as HTMLSelectElement).value) })}>
                {!stages.some((option) => option.value === Number(effect.value ?? 0)) && <option value={String(effect.value ?? 0)}>{String(effect.value ?? 0)}</option>}
                {stages.map((option) => (
                  <option key={String(option.value)} value={String(option.value)}>
                    {option.label}
                  </option>
                ))}
              </select>
            )}
            {effect.type === "setState" && !stages && (
              <input
                type="number"
                value={Number(effect.value ?? 0)}
                onInput={(event) => {
                  const text = (event.currentTarget as HTMLInputElement).value;
                  if (text.trim() !== "" && Number.isFinite(Number(text))) change(at, { ...effect, value: Number(text) });
                }}
              />
            )}
            <button type="button" class="icon remove" title="効果を削除" onClick={() => EditOps.removeThresholdEffect(store, gauge.id, index, at)}>
              ×
            </button>
          </div>
        );
      })}
    </div>
  );
}
