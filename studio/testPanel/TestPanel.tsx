import { useEffect, useMemo, useState } from "preact/hooks";

import type { HandContact } from "../../engine/content/types";
import type { Engine } from "../../engine/runtime/Engine";
import type { Preview } from "../canvas/Preview";
import { isStageState, setGaugeThroughThresholds, shortLabel, stageDown, stageUp, statesOfScene } from "./worldControls";

const REFRESH_MS = 120;
const STATE_SLIDER_MAX = 26;

const HANDS: readonly { value: HandContact; label: string }[] = [
  { value: "none", label: "離している（−10/秒）" },
  { value: "resting", label: "置いている（−2/秒）" },
  { value: "active", label: "動かしている（減衰なし）" },
];

/**
 * The live values of the preview's world and the controls that set them. In play mode the world moves by
 * itself and is read every 120 ms; in edit mode it changes only through these controls and the
 * documents, so the panel is drawn again after each control and each change of the documents.
 */
export function TestPanel({ preview }: { preview: Preview }) {
  const engine = preview.engineSignal.value;
  const playing = preview.settings.mode.value !== "edit";
  void preview.studio.version.value;
  const [, setTick] = useState(0);
  const changed = () => setTick((tick) => tick + 1);
  useEffect(() => {
    if (!playing) return;
    const timer = setInterval(changed, REFRESH_MS);
    return () => clearInterval(timer);
  }, [playing]);
  if (!engine) return <div class="test-panel test-panel-waiting">プレビューの準備中…</div>;
  return (
    <div class="test-panel" onInput={changed} onChange={changed} onClick={changed}>
      <WorldColumn engine={engine} />
      <StateColumn engine={engine} checked={preview.studio.issues} />
    </div>
  );
}

function WorldColumn({ engine }: { engine: Engine }) {
  const { world, project } = engine;
  return (
    <div class="test-column">
      <div class="test-row">
        <span class="test-label">手の状態</span>
        <select value={world.hand} onChange={(event) => (world.hand = event.currentTarget.value as HandContact)}>
          {HANDS.map((hand) => (
            <option key={hand.value} value={hand.value}>
              {hand.label}
            </option>
          ))}
        </select>
        <span class="test-value">{world.isLocked ? "中断中" : ""}</span>
      </div>
      <div class="test-row">
        <span class="test-label">難易度</span>
        <select value={world.difficultyId} onChange={(event) => world.setDifficulty(event.currentTarget.value)}>
          {project.difficulties.map((difficulty) => (
            <option key={difficulty.id} value={difficulty.id}>
              {difficulty.label}
            </option>
          ))}
        </select>
        <span class="test-value" />
      </div>
      {world.gaugeSnapshot().map((gauge) => (
        <div class="test-row" key={gauge.id} data-gauge={gauge.id}>
          <span class="test-label">{gauge.label}</span>
          <input
            type="range"
            min={0}
            max={gauge.max}
            step={1}
            value={gauge.value}
            onInput={(event) => setGaugeThroughThresholds(world, gauge.id, Number(event.currentTarget.value))}
          />
          <span class="test-value" style={{ color: gauge.frozen ? "var(--ink-soft, #909090)" : gauge.color }}>
            {`${gauge.value.toFixed(1)}%`}
          </span>
        </div>
      ))}
    </div>
  );
}

/**
 * The states the scene names are found again with each validation of the documents (which follows every
 * change once typing pauses), not at every drawing nor at every keystroke: a walk of the whole scene.
 */
function StateColumn({ engine, checked }: { engine: Engine; checked: unknown }) {
  const { world } = engine;
  const states = useMemo(() => statesOfScene(engine.project, engine.scene), [engine.project, engine.scene, checked]);
  return (
    <div class="test-column">
      {states.map((def) => {
        const value = world.state(def.id);
        if (!isStageState(def)) {
          return (
            <div class="test-row" key={def.id} data-state={def.id}>
              <span class="test-label">{def.label}</span>
              <input type="range" min={0} max={STATE_SLIDER_MAX} step={1} value={value} onInput={(event) => world.setState(def.id, Number(event.currentTarget.value))} />
              <span class="test-value">{value}</span>
            </div>
          );
        }
        const stage = world.stageLabel(def.id, value);
        return (
          <div class="test-row" key={def.id} data-state={def.id}>
            <span class="test-label">{def.label}</span>
            <span class="test-buttons">
              <button type="button" title="1段戻す（会話を鳴らさない）" onClick={() => stageDown(world, def)}>
                Lv−
              </button>
              <button type="button" title="1段上げる（その段の会話が鳴る）" onClick={() => stageUp(world, def)}>
                Lv＋
              </button>
            </span>
            <span class="test-value" title={stage}>{`${value}：${shortLabel(stage)}`}</span>
          </div>
        );
      })}
    </div>
  );
}
