import { useEffect, useRef, useState } from "preact/hooks";
import { resolveAssetUrl } from "../../engine/content/assetSource";
import { invoke, isDesktop } from "../../engine/shell/shell";
import { Modal } from "./Modal";
import type { AudioRequest } from "./PickerRequest";

export const AUDIO_LIST_DESKTOP_ONLY = "ブラウザでは audio/ を覗けません。デスクトップ版の Studio で開いてください。";

/** The host's list of the project's sound files; rejects with the message to show. */
async function listAudio(): Promise<string[]> {
  if (!isDesktop()) throw new Error(AUDIO_LIST_DESKTOP_ONLY);
  return invoke<string[]>("list_audio");
}

/** The project's sound files with a play button each; pressing a path picks it. */
export function AudioPicker({ request, onClose }: { request: AudioRequest; onClose(): void }) {
  const [files, setFiles] = useState<string[] | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [search, setSearch] = useState("");
  const [playing, setPlaying] = useState<string | null>(null);
  const player = useRef<HTMLAudioElement | null>(null);
  useEffect(() => {
    listAudio().then(setFiles, (reason: unknown) => {
      setFiles([]);
      setError(reason instanceof Error ? reason.message : String(reason));
    });
    return () => player.current?.pause();
  }, []);
  const stop = () => {
    player.current?.pause();
    setPlaying(null);
  };
  const play = (path: string) => {
    stop();
    const audio = (player.current ??= new Audio());
    audio.onended = () => setPlaying(null);
    audio.src = resolveAssetUrl(path);
    setPlaying(path);
    audio.play().catch(() => setPlaying(null));
  };
  const all = files ?? [];
  const needle = search.trim().toLowerCase();
  const shown = all.filter((path) => path.toLowerCase().includes(needle));
  return (
    <Modal
      title="音源を選ぶ"
      note={` audio/ に置いてあるファイル（${shown.length} / ${all.length} 件）`}
      onClose={() => {
        stop();
        onClose();
      }}
      foot={
        <>
          {request.current && <span class="dim">現在: {request.current}</span>}
          <button
            type="button"
            class="primary"
            onClick={() => {
              stop();
              onClose();
            }}
          >
            閉じる
          </button>
        </>
      }
    >
      <div class="picker-bar">
        <input type="search" placeholder="名前で検索" value={search} onInput={(event) => setSearch((event.currentTarget as HTMLInputElement).value)} autoFocus />
        <span class="dim">▶ で試聴できます</span>
      </div>
      {error && <div class="hint">{error}</div>}
      {files !== null && !error && all.length === 0 && <div class="hint">audio/ にファイルがありません。フォルダに置いてから開き直してください。</div>}
      {all.length > 0 && shown.length === 0 && <div class="hint">該当するファイルがありません。</div>}
      <div class="audio-list">
        {shown.map((path) => (
          <div class={path === request.current ? "audio-row current" : "audio-row"} key={path}>
            <button type="button" class="icon" title={playing === path ? "止める" : "試聴する"} onClick={() => (playing === path ? stop() : play(path))}>
              {playing === path ? "■" : "▶"}
            </button>
            <button
              type="button"
              class="audio-path mono"
              onClick={() => {
                stop();
                onClose();
                request.onPick(path);
              }}
            >
              {path}
            </button>
            {request.taken.includes(path) && <span class="dim">登録済み</span>}
          </div>
        ))}
      </div>
    </Modal>
  );
}
