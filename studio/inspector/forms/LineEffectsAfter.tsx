import type { Effect, StateDef } from "../../../engine/content/types";
import type { RecordRef } from "../fields/RecordRef";
import { useForm } from "../fields/FormContext";

const KINDS: { type: string; label: string }[] = [
  { type: "reaction", label: "リアクション(SE/演出)" },
  { type: "setState", label: "差分(状態)" },
  { type: "setFlag", label: "差分(フラグ)" },
  { type: "delay", label: "ディレイ(待ち)" },
];

/** The few effects a line runs after it ends, each as one compact row. */
export function LineEffectsAfter({ line }: { line: RecordRef }) {
  const form = useForm();
  const { project, scene } = form.store;
  const stored = line.get()?.effectsAfter;
  const effects = Array.isArray(stored) ? (stored as Effect[]) : [];
  const firstReaction = scene?.reactions[0]?.id ?? "";
  const templates: Record<string, () => Effect> = {
    reaction: () => ({ type: "reaction", id: firstReaction }),
    setState: () => ({ type: "setState", id: project.states[0]?.id ?? "", value: 0 }),
    setFlag: () => ({ type: "setFlag", id: project.flags[0]?.id ?? "", value: true }),
    delay: () => ({ type: "delay", ms: 500, effects: [] }),
  };
  const change = (step: string, next: (list: Effect[]) => Effect[]) =>
    form.store.edit(
      step,
      () => {
        const record = line.take();
        const list = next(Array.isArray(record.effectsAfter) ? [...(record.effectsAfter as Effect[])] : []);
        if (list.length === 0) delete record.effectsAfter;
        else record.effectsAfter = list;
      },
      form.scope,
    );
  const patch = (step: string, index: number, keys: Record<string, unknown>) => change(step, (list) => list.map((effect, at) => (at === index ? { ...effect, ...keys } : effect)));
  const stagesOf = (id: unknown): StateDef["stages"] => project.states.find((state) => state.id === id)?.stages;
  return (
    <div class="effects-after" data-control="effectsAfter" data-key="effectsAfter">
      <div class="section-head">
        <span>この行の後に実行</span>
        <button type="button" class="icon add" title="リアクション/差分/ディレイを足す" onClick={() => change("後の実行を追加", (list) => [...list, templates.reaction!()])}>
          ＋
        </button>
      </div>
      {effects.map((effect, index) => {
        const known = effect.type in templates;
        const stages = effect.type === "setState" ? stagesOf(effect.id) : undefined;
        const nested = Array.isArray(effect.effects) ? effect.effects.length : 0;
        return (
          <div class="after-row" key={index}>
            <select value={effect.type} onChange={(event) => change("効果の種類", (list) => list.map((old, at) => (at === index ? templates[(event.currentTarget as HTMLSelectElement).value]!() : old)))}>
              {!known && <option value={effect.type}>{effect.type}</option>}
              {KINDS.map((kind) => (
                <option key={kind.type} value={kind.type}>
                  {kind.label}
                </option>
              ))}
            </select>
            {!known && <span class="dim">（この種類はここでは編集できません）</span>}
            {effect.type === "reaction" && (
              <select value={String(effect.id ?? "")} onChange={(event) => patch("リアクション", index, { id: (event.currentTarget as HTMLSelectElement).value })}>
                {(scene?.reactions ?? []).map((reaction) => (
                  <option key={reaction.id} value={reaction.id}>
                    {reaction.label || reaction.id}
                  </option>
                ))}
              </select>
            )}
            {effect.type === "setState" && (
              <>
                <select value={String(effect.id ?? "")} onChange={(event) => patch("状態", index, { id: (event.currentTarget as HTMLSelectElement).value, value: 0 })}>
                  {project.states.map((state) => (
                    <option key={state.id} value={state.id}>
                      {state.label || state.id}
                    </option>
                  ))}
                </select>
                <select value={String(effect.value ?? 0)} onChange={(event) => patch("段階", index, { value: Number((event.currentTarget as HTMLSelectElement).value) })}>
                  {(stages ?? []).map((stage, stageIndex) => (
                    <option key={stageIndex} value={String(stageIndex)}>
                      {stageIndex}: {stage.label}
                    </option>
                  ))}
                  {(stages ?? []).length === 0 && <option value={String(effect.value ?? 0)}>{String(effect.value ?? 0)}</option>}
                </select>
              </>
            )}
            {effect.type === "setFlag" && (
              <>
                <select value={String(effect.id ?? "")} onChange={(event) => patch("フラグ", index, { id: (event.currentTarget as HTMLSelectElement).value })}>
                  {project.flags.map((flag) => (
                    <option key={flag.id} value={flag.id}>
                      {flag.label || flag.id}
                    </option>
                  ))}
                </select>
                <select value={effect.value === false ? "off" : "on"} onChange={(event) => patch("オンオフ", index, { value: (event.currentTarget as HTMLSelectElement).value === "on" })}>
                  <option value="on">オン</option>
                  <option value="off">オフ</option>
                </select>
              </>
            )}
            {effect.type === "delay" && (
              <>
                <input
                  type="number"
                  step={100}
                  value={Number(effect.ms ?? 0)}
                  onInput={(event) => {
                    const text = (event.currentTarget as HTMLInputElement).value;
                    if (text.trim() !== "" && Number.isFinite(Number(text))) patch("ディレイms", index, { ms: Number(text) });
                  }}
                />
                <span class="dim">ms・中{nested}件</span>
              </>
            )}
            <button type="button" class="icon remove" title="後の実行を削除" onClick={() => change("後の実行を削除", (list) => list.filter((_, at) => at !== index))}>
              ×
            </button>
          </div>
        );
      })}
    </div>
  );
}
