import { useState } from "preact/hooks";
import type { StateDef } from "../../../engine/content/types";
import { EditOps } from "../../ops/EditOps";
import type { StudioStore } from "../../store/StudioStore";
import { EffectList } from "../effects/EffectList";
import { FieldRows } from "../fields/FieldRows";
import { foundRecord } from "../fields/RecordRef";

/** The stages of a state, one card each; a card dragged by its handle onto another moves there. */
export function StageCards({ store, state }: { store: StudioStore; state: StateDef }) {
  const [dragged, setDragged] = useState<number | null>(null);
  const [over, setOver] = useState<number | null>(null);
  // Read from the store, not the prop, so that a removed or added stage shows at once: reading the
  // documents makes this card list follow every change of them.
  const stages = store.project.states.find((candidate) => candidate.id === state.id)?.stages ?? [];
  return (
    <div class="stage-cards">
      {stages.map((_, index) => {
        const at = foundRecord(() => store.project.states.find((candidate) => candidate.id === state.id)?.stages?.[index]);
        return (
          <div
            key={index}
            class={over === index && dragged !== index ? "stage-card drop" : "stage-card"}
            onDragOver={(event) => {
              if (dragged === null) return;
              event.preventDefault();
              setOver(index);
            }}
            onDragLeave={() => setOver(null)}
            onDrop={(event) => {
              event.preventDefault();
              if (dragged !== null && dragged !== index) EditOps.moveStageTo(store, state.id, dragged, index);
              setDragged(null);
              setOver(null);
            }}
          >
            <div class="sub-head">
              <span
                class="drag-handle"
                title="掴んで並べ替え"
                draggable
                onDragStart={(event) => {
                  event.dataTransfer?.setData("text/plain", String(index));
                  setDragged(index);
                }}
                onDragEnd={() => {
                  setDragged(null);
                  setOver(null);
                }}
              >
                ⠿
              </span>
              <span class="mono">{index}</span>
              <button type="button" class="icon remove" title="段階を削除" onClick={() => EditOps.removeStage(store, state.id, index)}>
                ×
              </button>
            </div>
            <FieldRows
              rows={[
                { control: "text", label: "", at, key: "label", step: "段階名" },
                { control: "condition", label: "この段階へ上がる条件", at, key: "requires", step: "段階の条件" },
              ]}
            />
            <EffectList title="レベルアップ時の効果" address={{ owner: { kind: "stage", stateId: state.id, stage: index }, list: "onEnter", containers: [] }} />
          </div>
        );
      })}
    </div>
  );
}
