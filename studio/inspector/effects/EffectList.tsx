import type { Effect } from "../../../engine/content/types";
import { EditOps } from "../../ops/EditOps";
import { effectListAt } from "../../ops/effectLists";
import { FieldRows } from "../fields/FieldRows";
import { useForm } from "../fields/FormContext";
import { effectRecord, type EffectListAddress } from "./effectAt";
import { effectFieldRows } from "./effectFields";
import { EFFECT_TYPES, NESTED_SECTIONS } from "./effectTypes";

function EffectCard({ address, index, effect, count }: { address: EffectListAddress; index: number; effect: Effect; count: number }) {
  const form = useForm();
  const { store } = form;
  const path = [...address.containers, index];
  const known = EFFECT_TYPES.some((entry) => entry.type === effect.type);
  const move = (delta: number) =>
    store.edit(
      "効果の並べ替え",
      () => {
        const list = effectListAt(store, address.owner, address.list, address.containers)?.current;
        if (!list) return;
        [list[index], list[index + delta]] = [list[index + delta]!, list[index]!];
      },
      form.scope,
    );
  const nested = NESTED_SECTIONS[effect.type];
  return (
    <div class="effect-card" data-type={effect.type}>
      <div class="effect-head">
        <select value={effect.type} onChange={(event) => EditOps.setEffectType(store, address.owner, address.list, path, (event.currentTarget as HTMLSelectElement).value)}>
          {!known && <option value={effect.type}>{effect.type}</option>}
          {EFFECT_TYPES.map((entry) => (
            <option key={entry.type} value={entry.type}>
              {entry.label}
            </option>
          ))}
        </select>
        <button type="button" class="icon" title="上へ" disabled={index === 0} onClick={() => move(-1)}>
          ↑
        </button>
        <button type="button" class="icon" title="下へ" disabled={index === count - 1} onClick={() => move(1)}>
          ↓
        </button>
        <button type="button" class="icon remove" title="この効果を削除" onClick={() => EditOps.removeEffect(store, address.owner, address.list, path)}>
          ×
        </button>
      </div>
      <FieldRows rows={effectFieldRows(store, effect, effectRecord(store, address, index))} />
      {nested && <EffectList title={nested} address={{ ...address, containers: path }} />}
    </div>
  );
}

/** An effect list: a section head with the add button and one card per effect, nested lists inside their card. */
export function EffectList({ title, address, addLabel = "＋" }: { title?: string; address: EffectListAddress; addLabel?: string }) {
  const form = useForm();
  const effects = effectListAt(form.store, address.owner, address.list, address.containers)?.current ?? [];
  return (
    <div class={address.containers.length > 0 ? "effect-list nested" : "effect-list"} data-control="effects">
      {title !== undefined && (
        <div class="section-head">
          <span>{title}</span>
          <button type="button" class="icon add" title="効果を追加" onClick={() => EditOps.addEffect(form.store, address.owner, address.list, address.containers)}>
            {addLabel}
          </button>
        </div>
      )}
      {effects.map((effect, index) => (
        <EffectCard key={index} address={address} index={index} effect={effect} count={effects.length} />
      ))}
    </div>
  );
}
