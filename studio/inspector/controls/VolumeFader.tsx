import { useEffect, useRef, useState } from "preact/hooks";
import type { RecordRef } from "../fields/RecordRef";
import { commitField } from "../fields/commitField";
import { useForm } from "../fields/FormContext";
import { previewSound } from "../previewSound";
import { FADER_HINT, gainAt, gainReadout, positionOf } from "../volumeGain";

function usePlayingPath(): string | null {
  const [path, setPath] = useState(previewSound.playingPath);
  useEffect(() => previewSound.subscribe(() => setPath(previewSound.playingPath)), []);
  return path;
}

/** The peak of the analyser window, each display frame while the preview plays. */
function LevelMeter() {
  const bar = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const samples = new Float32Array(1024);
    let frame = requestAnimationFrame(function draw() {
      const analyser = previewSound.analyser;
      if (analyser && bar.current) {
        analyser.getFloatTimeDomainData(samples);
        let level = 0;
        for (const sample of samples) level = Math.max(level, Math.abs(sample));
        bar.current.style.width = `${Math.min(100, level * 100)}%`;
        bar.current.classList.toggle("clip", level >= 1);
      }
      frame = requestAnimationFrame(draw);
    });
    return () => cancelAnimationFrame(frame);
  }, []);
  return (
    <div class="meter" title="再生中の出力レベル。赤はクリップ（歪み）">
      <div ref={bar} class="meter-bar" />
    </div>
  );
}

export interface VolumeFaderProps {
  at: RecordRef;
  /** The sound file the play button previews; empty when the entry has none. */
  src: string;
  step: string;
  /** Told every stored gain, for the preview engine. */
  onGain?: (gain: number) => void;
}

/** The volume of a sound: ×1 in the middle, silence at the left, ×3 at the right, with a looped preview. */
export function VolumeFader({ at, src, step, onGain }: VolumeFaderProps) {
  const form = useForm();
  const playingPath = usePlayingPath();
  const [error, setError] = useState<string | null>(null);
  const stored = at.get()?.volume;
  const gain = typeof stored === "number" && Number.isFinite(stored) ? stored : 1;
  const playing = src !== "" && playingPath === src;
  const store = (next: number) => {
    commitField(form, { label: "", at, key: "volume", step }, next);
    previewSound.setGain(src, next);
    onGain?.(next);
  };
  return (
    <div class="field fader" data-control="fader" data-key="volume">
      <div class="field-label">音量（原音を中心に調整）</div>
      <div class="fader-line">
        <input
          type="range"
          min={0}
          max={1}
          step={0.005}
          value={positionOf(gain)}
          onInput={(event) => store(gainAt(Number((event.currentTarget as HTMLInputElement).value)))}
          onDblClick={() => store(1)}
        />
        <button
          type="button"
          class="icon"
          disabled={src === ""}
          title={src === "" ? "先にファイルを選んでください" : playing ? "止める" : "ループ試聴"}
          onClick={() => {
            setError(null);
            if (playing) previewSound.stop();
            else previewSound.play(src, gain).catch((reason: unknown) => setError(reason instanceof Error ? reason.message : String(reason)));
          }}
        >
          {playing ? "■" : "▶"}
        </button>
        <span class="readout mono">{gainReadout(gain)}</span>
      </div>
      {playing && <LevelMeter />}
      {error && <div class="hint bad">{error}</div>}
      <div class="hint">{FADER_HINT}</div>
    </div>
  );
}
