import { useEffect, useRef } from "preact/hooks";

import type { StudioApp } from "./StudioApp";

const TOAST_GAP_PX = 8;

/** Centred under the stage bar while the editor shows, under the top of the page otherwise. */
export function ToastView({ app }: { app: StudioApp }) {
  const toast = app.toasts.current.value;
  if (!toast) return null;
  const bar = document.querySelector(".stage-bar")?.getBoundingClientRect();
  const style = bar ? { top: `${bar.bottom + TOAST_GAP_PX}px`, left: `${bar.left + bar.width / 2}px` } : undefined;
  return <div key={toast.serial} class={`toast ${toast.kind}`} role="status" style={style}>{toast.text}</div>;
}

export function MessageBoxView({ app }: { app: StudioApp }) {
  const shown = app.message.current.value;
  if (!shown) return null;
  const close = () => app.message.close();
  return (
    <div class="backdrop" onClick={(event) => event.target === event.currentTarget && close()}>
      <div class="message-box" role="dialog" aria-label={shown.title}>
        <h2>{shown.title}</h2>
        <pre class="message-body">{shown.body}</pre>
        <div class="message-buttons">
          <button onClick={() => void navigator.clipboard?.writeText(shown.body).catch(() => {})}>コピー</button>
          <button class="primary" onClick={close}>閉じる</button>
        </div>
      </div>
    </div>
  );
}

export function ExportVeil({ app }: { app: StudioApp }) {
  const progress = app.exportProgress.value;
  if (!progress) return null;
  return (
    <div class="backdrop veil" role="progressbar" aria-valuenow={progress.percent} aria-valuemin={0} aria-valuemax={100}>
      <div class="veil-box">
        <div class="veil-step">{progress.step}</div>
        <div class="veil-track"><div class="veil-fill" style={{ width: `${progress.percent}%` }} /></div>
        <div class="veil-percent">{progress.percent}%</div>
      </div>
    </div>
  );
}

export function QuestionView({ app }: { app: StudioApp }) {
  const shown = app.question.current.value;
  if (!shown) return null;
  return (
    <div class="backdrop">
      <div class="message-box question" role="alertdialog" aria-label={shown.title}>
        <h2>{shown.title}</h2>
        <p class="question-body">{shown.body}</p>
        <div class="message-buttons">
          {shown.choices.map((choice) => (
            <button key={choice.label} class={choice.tone ?? ""} onClick={() => {
              app.question.close();
              choice.run();
            }}>{choice.label}</button>
          ))}
        </div>
      </div>
    </div>
  );
}

export function TextQuestionView({ app }: { app: StudioApp }) {
  const shown = app.textQuestion.current.value;
  const input = useRef<HTMLInputElement>(null);
  useEffect(() => {
    input.current?.focus();
    input.current?.select();
  }, [shown]);
  if (!shown) return null;
  const settle = (text: string | null) => app.textQuestion.settle(text);
  return (
    <div class="backdrop">
      <form class="message-box question" aria-label={shown.title}
        onSubmit={(event) => {
          event.preventDefault();
          settle(input.current?.value ?? "");
        }}
        onKeyDown={(event) => event.key === "Escape" && settle(null)}>
        <h2>{shown.title}</h2>
        <label class="question-field">
          <span>{shown.label}</span>
          <input ref={input} type="text" defaultValue={shown.initial} />
        </label>
        <div class="message-buttons">
          <button type="button" onClick={() => settle(null)}>キャンセル</button>
          <button type="submit" class="primary">{shown.confirm}</button>
        </div>
      </form>
    </div>
  );
}
