import type { RecordRef } from "../fields/RecordRef";
import { useForm } from "../fields/FormContext";

/** The dialogue ids of a `talk`, one row each: a list of the scene's dialogues, ↑ ↓ and ×. */
export function TalkIds({ at }: { at: RecordRef }) {
  const form = useForm();
  const dialogues = form.store.scene?.dialogues ?? [];
  const stored = at.get()?.ids;
  const ids = Array.isArray(stored) ? (stored as string[]) : [];
  const change = (step: string, next: (ids: string[]) => string[]) =>
    form.store.edit(
      step,
      () => {
        const record = at.take();
        record.ids = next(Array.isArray(record.ids) ? [...(record.ids as string[])] : []);
      },
      form.scope,
    );
  const swap = (index: number, other: number) =>
    change("順番", (list) => {
      [list[index], list[other]] = [list[other]!, list[index]!];
      return list;
    });
  return (
    <div class="talk-ids" data-control="talkIds" data-key="ids">
      {ids.map((id, index) => (
        <div class="talk-id" key={index}>
          <select
            value={id}
            onChange={(event) => {
              const value = (event.currentTarget as HTMLSelectElement).value;
              change("セリフの指定", (list) => list.map((entry, at) => (at === index ? value : entry)));
            }}
          >
            {!dialogues.some((dialogue) => dialogue.id === id) && <option value={id}>{id}</option>}
            {dialogues.map((dialogue) => (
              <option key={dialogue.id} value={dialogue.id}>
                {dialogue.label ? `${dialogue.id}（${dialogue.label}）` : dialogue.id}
              </option>
            ))}
          </select>
          <button type="button" class="icon" title="上へ" disabled={index === 0} onClick={() => swap(index, index - 1)}>
            ↑
          </button>
          <button type="button" class="icon" title="下へ" disabled={index === ids.length - 1} onClick={() => swap(index, index + 1)}>
            ↓
          </button>
          <button type="button" class="icon remove" title="セリフを外す" onClick={() => change("セリフを外す", (list) => list.filter((_, at) => at !== index))}>
            ×
          </button>
        </div>
      ))}
      <button type="button" disabled={dialogues.length === 0} onClick={() => change("セリフを追加", (list) => [...list, dialogues[0]!.id])}>
        ＋ セリフを追加
      </button>
    </div>
  );
}
