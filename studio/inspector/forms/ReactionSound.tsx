import { useState } from "preact/hooks";
import type { ReactionDoc } from "../../../engine/content/types";
import { isDesktop } from "../../../engine/shell/shell";
import { EditOps } from "../../ops/EditOps";
import { importAudioFile } from "../../pickers/importAudio";
import { useForm } from "../fields/FormContext";
import { previewLink } from "../previewLink";

const ORDERS: { label: string; value: string | undefined }[] = [
  { label: "ランダム（毎回どれか・同じ音も続く）", value: undefined },
  { label: "ランダム（同じ音を連続させない）", value: "random-distinct" },
  { label: "交互（鳴らすたびに次へ）", value: "sequence" },
  { label: "連続（1回で上から順に全部）", value: "chain" },
];

/** The sounds a reaction picks from: picking from audio/, importing a file, how they are played, which ones count. */
export function ReactionSound({ reaction }: { reaction: ReactionDoc }) {
  const form = useForm();
  const { store } = form;
  const [importError, setImportError] = useState<string | null>(null);
  const pick = reaction.se?.pick ?? [];
  const sounds = store.project.audio ?? [];
  const find = () => store.scene?.reactions.find((candidate) => candidate.id === reaction.id);
  const addPick = (step: string, id: string) =>
    store.edit(step, () => {
      const se = (find()!.se ??= { pick: [] });
      if (!se.pick.includes(id)) se.pick.push(id);
    });
  const take = (step: string, path: string) => {
    const id = EditOps.ensureAudioForFile(store, path);
    if (id !== undefined) addPick(step, id);
    previewLink.reloadSounds?.();
  };
  const listed = sounds.filter((sound) => pick.includes(sound.id) || sound.src !== "");
  return (
    <div class="reaction-sound" data-control="reactionSound">
      <div class="inline-line">
        <button
          type="button"
          onClick={() =>
            form.pickAudio({
              taken: sounds.filter((sound) => pick.includes(sound.id)).map((sound) => sound.src),
              onPick: (path) => take("効果音を追加", path),
            })
          }
        >
          audio/から選ぶ…
        </button>
        {isDesktop() && (
          <button
            type="button"
            onClick={() => {
              setImportError(null);
              importAudioFile().then(
                (path) => path !== null && take("効果音を取り込み", path),
                (error: unknown) => setImportError(error instanceof Error ? error.message : String(error)),
              );
            }}
          >
            ファイルを取り込む…
          </button>
        )}
      </div>
      {importError && <div class="hint bad">{importError}</div>}
      {pick.length > 1 && (
        <div class="field" data-control="select" data-key="order">
          <div class="field-label">鳴らし方</div>
          <select
            value={String(ORDERS.findIndex((order) => order.value === reaction.se?.order))}
            onChange={(event) => {
              const order = ORDERS[Number((event.currentTarget as HTMLSelectElement).value)]!;
              store.edit("鳴らし方", () => {
                const se = find()!.se!;
                if (order.value === undefined) delete se.order;
                else se.order = order.value as NonNullable<ReactionDoc["se"]>["order"];
              });
            }}
          >
            {ORDERS.map((order, index) => (
              <option key={index} value={String(index)}>
                {order.label}
              </option>
            ))}
          </select>
        </div>
      )}
      <div class="field-label">選択中の音（チェックを外すと除外）</div>
      {listed.map((sound) => (
        <label class="sound-choice" key={sound.id} title={`${sound.id}  —  ${sound.src}`}>
          <input
            type="checkbox"
            checked={pick.includes(sound.id)}
            onChange={(event) => {
              const on = (event.currentTarget as HTMLInputElement).checked;
              store.edit("効果音の選択", () => {
                const se = (find()!.se ??= { pick: [] });
                se.pick = on ? [...se.pick, sound.id] : se.pick.filter((id) => id !== sound.id);
              });
            }}
          />
          <span class="mono">{sound.id}</span>
          <span class="dim">{sound.src.slice(sound.src.lastIndexOf("/") + 1)}</span>
        </label>
      ))}
    </div>
  );
}
