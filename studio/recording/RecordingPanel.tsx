import { useEffect, useState } from "preact/hooks";

import { confirmed } from "../shell/confirmed";

import type { RecordingController } from "./RecordingController";
import type { SnapshotShelf } from "./SnapshotShelf";
import { recordingNameProblem } from "./recordingFiles";

function defaultName(): string {
  const now = new Date();
  const two = (value: number) => String(value).padStart(2, "0");
  return `記録-${now.getFullYear()}${two(now.getMonth() + 1)}${two(now.getDate())}-${two(now.getHours())}${two(now.getMinutes())}${two(now.getSeconds())}`;
}

/** Recording a play from the start, replaying recordings as a check, and snapshots to start from. */
export function RecordingPanel({ controller, snapshots }: { controller: RecordingController; snapshots: SnapshotShelf }) {
  const status = controller.status.value;
  const [name, setName] = useState(defaultName);
  const [replayName, setReplayName] = useState("playthrough");
  const [fast, setFast] = useState(false);
  const nameProblem = recordingNameProblem(name);
  const known = controller.list.names.value;
  useEffect(() => void controller.refreshList(), [controller]);
  // A recording picked in the project tree is the one offered for replay.
  const picked = controller.list.picked.value;
  useEffect(() => {
    if (picked !== null) setReplayName(picked.name);
  }, [picked]);
  const [renaming, setRenaming] = useState<{ from: string; to: string } | null>(null);
  const idle = status.kind === "idle";
  return (
    <div class="recording-panel" role="region" aria-label="記録と再生">
      <div class="recording-row">
        {status.kind === "recording" ? (
          <>
            <label>
              名前 <input value={name} onInput={(event) => setName(event.currentTarget.value)} aria-label="記録の名前" />
            </label>
            <button type="button" class="recording-on" aria-pressed={true} disabled={nameProblem !== null} onClick={() => void controller.stopRecording(name)}>
              ■ 記録を止めて保存
            </button>
            {nameProblem && <span class="recording-bad">{nameProblem}</span>}
          </>
        ) : (
          <button type="button" aria-pressed={false} disabled={status.kind !== "idle"} title="最初からプレイし直して、止めるまでの操作を記録します" onClick={() => void controller.startRecording()}>
            ● 記録（最初から）
          </button>
        )}
      </div>
      <div class="recording-row">
        <label>
          記録 <input list="recording-names" value={replayName} onInput={(event) => setReplayName(event.currentTarget.value)} aria-label="再生する記録" />
        </label>
        <datalist id="recording-names">
          {known.map((each) => (
            <option key={each} value={each} />
          ))}
        </datalist>
        <label>
          <input type="checkbox" checked={fast} onChange={(event) => setFast(event.currentTarget.checked)} /> 速く
        </label>
        <button type="button" disabled={status.kind !== "idle" || recordingNameProblem(replayName) !== null} onClick={() => void controller.replay(replayName, fast)}>
          ▶ 再生して確認
        </button>
        {(status.kind === "replaying" || status.kind === "accepting") && (
          <button type="button" onClick={() => controller.dismiss()}>
            やめる
          </button>
        )}
      </div>
      {known.length > 0 && (
        <ul class="recording-list" aria-label="プロジェクトの記録">
          {known.map((each) => (
            <li key={each}>
              {renaming?.from === each ? (
                <>
                  <input aria-label="新しい名前" value={renaming.to} onInput={(event) => setRenaming({ from: each, to: event.currentTarget.value })} />
                  <button type="button" onClick={() => void controller.rename(each, renaming.to).then(() => setRenaming(null))}>
                    決定
                  </button>
                  <button type="button" onClick={() => setRenaming(null)}>
                    やめる
                  </button>
                </>
              ) : (
                <>
                  <span class="recording-name">{each}</span>
                  <button type="button" disabled={!idle} onClick={() => void controller.replay(each, fast)}>
                    ▶ 再生して確認
                  </button>
                  <button type="button" disabled={!idle} onClick={() => setRenaming({ from: each, to: each })}>
                    名前を変える
                  </button>
                  <button
                    type="button"
                    disabled={!idle}
                    onClick={async () => { if (await confirmed(`記録「${each}」を削除しますか？`)) await controller.remove(each); }}
                  >
                    削除
                  </button>
                </>
              )}
            </li>
          ))}
        </ul>
      )}
      {status.kind === "replaying" && <div class="recording-note">「{status.name}」を再生しています…</div>}
      {status.kind === "accepting" && <div class="recording-note">最後まで再生して、新しい結果を記録にします…</div>}
      {status.kind === "diverged" && (
        <div class="recording-diverged">
          <div class="recording-bad">{`記録と違いました — ${status.message}`}</div>
          <button type="button" onClick={() => controller.acceptNewRun()}>
            新しい結果を記録として受け入れる
          </button>
          <button type="button" onClick={() => controller.dismiss()}>
            記録はそのままにする
          </button>
        </div>
      )}
      {status.kind === "idle" && status.message && <div class={status.tone === "bad" ? "recording-bad" : "recording-good"}>{status.message}</div>}
      <SnapshotRow shelf={snapshots} />
    </div>
  );
}

function SnapshotRow({ shelf }: { shelf: SnapshotShelf }) {
  const [name, setName] = useState("ここ");
  useEffect(() => void shelf.refresh(), [shelf]);
  const message = shelf.message.value;
  return (
    <div class="snapshot-shelf">
      <div class="recording-row">
        <label>
          スナップショット <input aria-label="スナップショットの名前" value={name} onInput={(event) => setName(event.currentTarget.value)} />
        </label>
        <button type="button" title="いまのシーンとゲージ・状態・フラグを残します（書き出しには入りません）" onClick={() => void shelf.keep(name)}>
          ここを保存
        </button>
        {shelf.names.value.map((each) => (
          <button key={each} type="button" title={`「${each}」の時点からプレイし直します`} onClick={() => void shelf.start(each)}>
            {`ここから: ${each}`}
          </button>
        ))}
      </div>
      {message && <div class={message.tone === "bad" ? "recording-bad" : "recording-good"}>{message.text}</div>}
    </div>
  );
}
